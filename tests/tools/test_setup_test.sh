#!/usr/bin/env bash
# tools/test-setup.sh with the package database and the user faked on PATH: nothing to do when
# every package is there; for anybody but root, the one apt-get line for the missing packages
# and status 1; as root, one apt-get update and one install of exactly the missing packages.
#   test_setup_test.sh <tools/test-setup.sh>
set -euo pipefail
script=$1
shim=$(mktemp -d)
trap 'rm -rf "$shim"' EXIT

# dpkg-query says "installed" for every package but those in $MISSING.
cat > "$shim/dpkg-query" <<'SHIM'
#!/usr/bin/env bash
for package; do :; done
case " $MISSING " in *" $package "*) exit 1 ;; esac
printf 'install ok installed'
SHIM
cat > "$shim/id" <<'SHIM'
#!/usr/bin/env bash
echo "$FAKE_UID"
SHIM
cat > "$shim/apt-get" <<'SHIM'
#!/usr/bin/env bash
echo "apt-get $* [$DEBIAN_FRONTEND]" >> "$APT_LOG"
SHIM
chmod +x "$shim"/*
export APT_LOG="$shim/apt.log"

fail() { echo "FAIL: $*" >&2; exit 1; }

run() {  # MISSING, FAKE_UID; sets out and status
  : > "$APT_LOG"
  status=0
  out=$(MISSING=$1 FAKE_UID=$2 PATH="$shim:$PATH" "$script" 2>&1) || status=$?
}

run "" 1000
[ "$status" -eq 0 ] && [ -z "$out" ] && [ ! -s "$APT_LOG" ] ||
  fail "all installed: status $status, wrote '$out'"

run "faketime python3-pyte" 1000
[ "$status" -eq 1 ] || fail "not root: status $status, expected 1"
[ "$(tail -n 1 <<< "$out")" = "apt-get install faketime python3-pyte" ] ||
  fail "not root: wrote '$out'"
[ ! -s "$APT_LOG" ] || fail "not root: ran $(cat "$APT_LOG")"

run "lintian" 0
[ "$status" -eq 0 ] || fail "root: status $status, wrote '$out'"
expected="apt-get update -qq [noninteractive]
apt-get install -y -qq --no-install-recommends lintian [noninteractive]"
[ "$(cat "$APT_LOG")" = "$expected" ] || fail "root: ran $(cat "$APT_LOG")"
echo "tools/test-setup.sh: all three cases as expected"

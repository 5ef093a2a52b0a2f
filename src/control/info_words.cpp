// The --help and --version answers.
#include "control/info_words.hpp"

#include <cerrno>
#include <string>

#include "console/output.hpp"

namespace heliotab::control {

namespace {

constexpr std::string_view kUsage =
    "Usage: heliotab [/dDAY] [/mMONTH] [/yYEAR] [/nLAT|/sLAT] [/wLONG|/eLONG] [/?]\n"
    "       heliotab ?\n"
    "       heliotab --help | --version\n"
    "\n"
    "Shows when the sun rises and sets for one date and place, then follows the sun\n"
    "across the sky in pages of fifteen rows on an 80x25 text screen. Every item not\n"
    "given as a switch is asked for.\n"
    "\n"
    "Switches (the value right after the letter; the letter in either case):\n"
    "  /dDAY      day of the month, 1 to 31\n"
    "  /mMONTH    month, 1 to 12\n"
    "  /yYEAR     last two digits of the year, 81 to 99\n"
    "  /nLAT      latitude north, DD.MMSS, 0 to just under 89.9999\n"
    "  /sLAT      latitude south, DD.MMSS, 0 to just under 89.9999\n"
    "  /wLONG     longitude west, DDD.MMSS, 0 to 179.9999\n"
    "  /eLONG     longitude east, DDD.MMSS, 0 to 179.9999\n"
    "  /?         show the about and help pages\n"
    "Switches are read only when the last word begins with '/'. Of two switches for\n"
    "one item the leftmost decides; a value out of range is dropped and asked for.\n"
    "A first word beginning with '?' also shows the about and help pages.\n"
    "\n"
    "DD.MMSS: degrees, two digits of minutes, then two digits of hundredths of a\n"
    "minute; 37.2530 is 37 degrees 25.30 minutes.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the name, version and licence and exit\n"
    "\n"
    "When standard output is not a terminal, each screen is written out as plain text\n"
    "and the title screen does not pause; answers can be piped in.\n"
    "Exit status: 0 ordinary end, 1 input ended before the date was given,\n"
    "2 division by zero or not enough memory, 74 a write error, 130 Ctrl-C.\n"
    "More in the manual page heliotab(1).\n";

}  // namespace

std::optional<int> answerInfoWord(const std::vector<std::string_view>& words, int fd) {
  if (words.size() != 2) {
    return std::nullopt;
  }
  std::string answer;
  if (words[1] == "--help") {
    answer = kUsage;
  } else if (words[1] == "--version") {
    answer = std::string("heliotab " HELIOTAB_VERSION "\n") + std::string(kLicenceLines);
  } else {
    return std::nullopt;
  }
  if (!console::writeAll(fd, answer)) {
    console::reportWriteError(errno);
    return console::kWriteErrorStatus;
  }
  return 0;
}

}  // namespace heliotab::control

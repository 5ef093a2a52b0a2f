"""Whole runs of the program on a pseudo-terminal, one scenario per CTest test.

usage: scenarios.py PROGRAM SCENARIO

Every scenario checks that the terminal is given back: `stty -g` as before the run and the
cursor visible. Where the plain back end can show the same run (standard output to a file),
the terminal must show the same screens.
"""

import os
import shlex
import signal
import subprocess
import sys
import tempfile
import time

import harness
import terminfo_check

DAY = "         Please enter the day(#) of the Month "
MONTH = "         Please enter the month(#) of the Year "
YEAR = "         Please enter the LAST TWO digits of the Year "
LATITUDE = "         Enter your Latitude( Ex: DD.MMSS + = North, - = South) "
LONGITUDE = "         Enter your Longitude( Ex: DDD.MMSS +(West) or -(East) ) "
CONTINUE = "      Did you wish to continue(Y or N)? "
PAGE1_PROMPT = "           Hit any key to Continue........."
PAGE2_PROMPT = "          Hit almost any key to Continue.(c or C will return to Program)."
PROMPTS = [(12, DAY), (14, MONTH), (16, YEAR), (18, LATITUDE), (20, LONGITUDE)]
ANSWERS = ["21", "6", "87", "40", "75"]
WHOLE_RUN = "".join(a + "\n" for a in ANSWERS + ["n"]).encode()


def window(rows, top, count, columns):
    """Rows top..top+count-1 of a 25-row screen, cut to the terminal's width."""
    padded = list(rows) + [""] * (25 - len(rows))
    shown = [row[:columns].rstrip(" ") for row in padded[top:top + count]]
    return shown + [""] * (count - len(shown))


def differences(actual, expected):
    return "\n".join(f"row {r:2}: shows {a!r}\n        wanted {e!r}"
                     for r, (a, e) in enumerate(zip(actual, expected)) if a != e)


def wait_for_rows(run, expected, what, first=0):
    def matches():
        return run.lines()[first:first + len(expected)] == expected
    try:
        run.wait_for(matches, what)
    except AssertionError:
        raise AssertionError(f"{what}:\n"
                             + differences(run.lines()[first:first + len(expected)], expected))


def stops_every_eighth(run):
    """The terminal's tab stops as it starts: one at every eighth column and no other."""
    return sorted(run.screen.tabstops) == list(range(8, run.columns, 8))


def expect_stops_every_eighth(run):
    assert stops_every_eighth(run), f"tab stops left at {sorted(run.screen.tabstops)}"


def expect_given_back(run, result, exit_status=None, by_signal=None):
    assert result["after"] == result["before"], \
        f"stty -g before {result['before']}\n         after  {result['after']}"
    assert run.cursor_visible(), "cursor left hidden\n" + run.dump()
    expect_stops_every_eighth(run)
    if by_signal is not None:
        assert result["signal"] == by_signal, f"ended by {result}, wanted signal {by_signal}"
    else:
        assert result["exit"] == exit_status, f"ended by {result}, wanted status {exit_status}"


def expect_last_screen(run, rows):
    """The last screen stays whole, the cursor at the start of the line below its text; only
    where that line is past the terminal's bottom has a line feed moved the screen up by one."""
    shown = min(run.rows, 25)
    view = window(rows, 0, shown, run.columns)
    lowest = max((r for r, text in enumerate(view) if text), default=-1)
    if lowest + 1 < run.rows:
        expected, cursor = view + [""] * (run.rows - shown), (lowest + 1, 0)
    else:
        expected, cursor = view[1:] + [""], (run.rows - 1, 0)
    assert run.lines() == expected, differences(run.lines(), expected)
    assert run.cursor() == cursor, run.dump()


def answer_prompts(run, answers, prompts=PROMPTS):
    for (row, prompt), answer in zip(prompts, answers):
        run.wait_for_prompt(row, prompt)
        run.type(answer + "\r")


def finish_whole_run(run, plain, answered):
    """Answers the questions from the `answered`-th on, ends at the first continue question, and
    expects the terminal given back with the plain back end's last screen on it."""
    answer_prompts(run, ANSWERS[answered:], PROMPTS[answered:])
    run.wait_for_prompt(20, CONTINUE)
    run.type("n\r")
    result = run.finish()
    expect_given_back(run, result, exit_status=0)
    expect_last_screen(run, plain[1])


def check_name_attributes(run):
    run.wait_for_text(3, "HELIOTAB")
    for column in range(36, 44):
        char = run.screen.buffer[3][column]
        assert (char.fg, char.bg, char.bold) == ("white", "magenta", True), f"column {column}: {char}"
        assert run.screen.blinks(3, column), f"column {column} does not blink"
    for column in (35, 44, 10):
        char = run.screen.buffer[3][column]
        assert (char.fg, char.bg, char.bold) == ("default", "default", False), \
            f"column {column}: {char}"
        assert not run.screen.blinks(3, column), f"column {column} blinks"


def whole_run(program, rows, columns):
    plain, status = harness.plain_screens(program, [], WHOLE_RUN)
    assert len(plain) == 2 and status == 0, plain
    run = harness.Run(program, rows=rows, columns=columns)
    if rows >= 25:
        check_name_attributes(run)
    shown = min(rows, 25)
    answer_prompts(run, ANSWERS[:-1])
    run.wait_for_prompt(20, LONGITUDE)
    run.type(ANSWERS[-1])
    wait_for_rows(run, window(plain[0], 0, shown, columns),
                  "the questions as the plain display shows them")
    run.type("\r")
    run.wait_for_prompt(20, CONTINUE)
    wait_for_rows(run, window(plain[1], 0, 20, columns), "the first page of the table")
    run.type("n\r")
    result = run.finish()
    expect_given_back(run, result, exit_status=0)
    expect_last_screen(run, plain[1])


def run_80x25(program):
    whole_run(program, 25, 80)


def run_80x24(program):
    whole_run(program, 24, 80)


def run_120x40(program):
    whole_run(program, 40, 120)


def help_pages_left(program):
    plain, status = harness.plain_screens(program, ["?"], b"\x1b[Bx")
    assert len(plain) == 3 and status == 0, plain
    run = harness.Run(program, ["?"])
    # Piped keys are taken before a key wait writes its prompt; at the terminal it stands.
    page1 = window(plain[1], 0, 25, 80)
    page1[22] = PAGE1_PROMPT
    page2 = window(plain[2], 0, 25, 80)
    page2[24] = PAGE2_PROMPT
    wait_for_rows(run, page1, "the first help page")
    # Page 1 gives way to any key, an arrow included, and the arrow is taken whole.
    run.type("\x1b[B")
    wait_for_rows(run, page2, "the second help page")
    run.type("x")
    result = run.finish()
    expect_given_back(run, result, exit_status=0)
    expect_last_screen(run, page2)


def help_pages_and_back(program):
    """Help by "?", back with c, the questions the switches left, two pages of the table: every
    wait shows what the plain back end writes for the same keys."""
    words = ["?", "/d21"]
    typed = b"xc6\n87\n40\n75\ny\nn\n"
    plain, status = harness.plain_screens(program, words, typed)
    # Title, two help pages, the questions, a page, a page cut short by sunset, the next morning.
    assert len(plain) == 7 and status == 0, plain
    run = harness.Run(program, words)
    page1 = window(plain[1], 0, 25, 80)
    page1[22] = PAGE1_PROMPT
    wait_for_rows(run, page1, "the first help page")
    run.type("x")
    page2 = window(plain[2], 0, 25, 80)
    page2[24] = PAGE2_PROMPT
    wait_for_rows(run, page2, "the second help page")
    run.type("c")
    answer_prompts(run, ["6", "87", "40", "75"], [(12, MONTH), (14, YEAR), (16, LATITUDE),
                                                  (18, LONGITUDE)])
    run.wait_for_prompt(20, CONTINUE)
    wait_for_rows(run, window(plain[4], 0, 20, 80), "the first page of the table")
    run.type("y\r")
    wait_for_rows(run, window(plain[6], 0, 20, 80), "the page of the next morning")
    run.type("n\r")
    result = run.finish()
    expect_given_back(run, result, exit_status=0)
    expect_last_screen(run, plain[6])


def polar_day(program):
    """A day without sunset ends at once after the title, with the farewell alone."""
    words = ["/d21", "/m6", "/y87", "/n70.0000", "/w75.0000"]
    plain, status = harness.plain_screens(program, words, b"")
    assert status == 0 and plain[-1][2].startswith(" Thanks for Using me"), plain
    run = harness.Run(program, words)
    result = run.finish()
    expect_given_back(run, result, exit_status=0)
    expect_last_screen(run, plain[-1])


def end_of_input(program):
    _, status = harness.plain_screens(program, [], b"")
    run = harness.Run(program)
    run.wait_for_prompt(12, DAY)
    run.type("\x04")
    result = run.finish()
    expect_given_back(run, result, exit_status=status)
    assert any("Input ended before the date was given." in line for line in run.lines()), \
        run.dump()


def ctrl_c_at_prompt(program):
    run = harness.Run(program)
    run.wait_for_prompt(12, DAY)
    run.type("12")
    run.wait_for_text(12, "Month 12")
    run.type("\x03")
    result = run.finish()
    expect_given_back(run, result, by_signal=signal.SIGINT)
    # Nothing scrolled away: the shell goes on below the interrupted answer.
    assert run.line(12) == DAY + "12^C", run.dump()
    assert run.cursor() == (13, 0), run.dump()


def ctrl_c_at_help_key(program):
    run = harness.Run(program, ["?"])
    at_help_key(run)
    run.type("\x03")
    result = run.finish()
    expect_given_back(run, result, by_signal=signal.SIGINT)


def at_title(run):
    run.wait_for(lambda: "╔" in run.line(1) and not run.cursor_visible(),
                 "the title with the cursor hidden")


def at_day_question(run):
    run.wait_for_prompt(12, DAY)


def at_help_key(run):
    run.wait_for_text(22, "Hit any key to Continue")


def ended_by(words, ready, number):
    """A scenario: the program is sent signal `number` once `ready` saw the wait it names."""
    def scenario(program):
        run = harness.Run(program, words)
        ready(run)
        run.signal(number)
        result = run.finish()
        expect_given_back(run, result, by_signal=number)
    return scenario


SIGNALLED = {
    "sigterm_during_title": ended_by([], at_title, signal.SIGTERM),
    "sighup_at_prompt": ended_by([], at_day_question, signal.SIGHUP),
    "sigsegv_during_title": ended_by([], at_title, signal.SIGSEGV),
    "sigquit_at_help_key": ended_by(["?"], at_help_key, signal.SIGQUIT),
    "sigalrm_during_title": ended_by([], at_title, signal.SIGALRM),
    "sigalrm_at_prompt": ended_by([], at_day_question, signal.SIGALRM),
    "sigusr1_during_title": ended_by([], at_title, signal.SIGUSR1),
    "sigusr1_at_prompt": ended_by([], at_day_question, signal.SIGUSR1),
}


def stop_and_continue(program):
    plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
    run = harness.Run(program)
    answer_prompts(run, ANSWERS[:1])
    run.wait_for_prompt(14, MONTH)
    run.signal(signal.SIGTSTP)
    run.wait_for(run.stopped, "the program to stop")
    assert harness.stty_of(run.start["tty"]) == run.start["stty"], "modes not given back"
    run.wait_for(run.cursor_visible, "the cursor shown while stopped")
    run.wait_for(lambda: stops_every_eighth(run), "the tab stops given back at the stop")
    run.signal(signal.SIGCONT)
    run.wait_for_prompt(14, MONTH)
    wait_for_rows(run, window(plain[0], 0, 14, 80), "the screen repainted after the stop")
    finish_whole_run(run, plain, answered=1)


def glyphs(program):
    run = harness.Run(program)
    run.wait_for_prompt(12, DAY)
    # A lone ESC shows as its glyph; what follows it is text, not a sequence.
    run.type("\x1b")
    run.wait_for_text(12, "Month ←")
    run.type("[31mred\x01\x02\x7f\x1b[A\x0b" + "é♥")
    expected = DAY + "←[31mred☺♂é♥"
    run.wait_for(lambda: run.line(12) == expected, f"the row {expected!r}")
    for column in range(len(DAY), len(expected)):
        char = run.screen.buffer[12][column]
        assert (char.fg, char.bg) == ("default", "default"), f"column {column}: {char}"
    run.type("\x03")
    result = run.finish()
    expect_given_back(run, result, by_signal=signal.SIGINT)


def type_ahead(program):
    plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
    run = harness.Run(program)
    run.wait_for(lambda: "╔" in run.line(1), "the title's frame")
    run.type("21\r6\r87\r")
    run.wait_for_text(7, "It's  6-21-87,,")
    assert all(line == "" for line in run.lines()[11:]), "typed keys echoed:\n" + run.dump()
    run.wait_for_prompt(18, LATITUDE)
    wait_for_rows(run, window(plain[0], 0, 18, 80), "the answers typed ahead")
    finish_whole_run(run, plain, answered=3)


def resize(program):
    plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
    questions = window(plain[0], 0, 15, 80)[:14] + [MONTH.rstrip(" ")] + [""] * 10
    run = harness.Run(program)
    answer_prompts(run, ANSWERS[:1])
    run.wait_for_prompt(14, MONTH)
    # Smaller: the rows that fit, down to the cursor's; larger: the whole screen at the top left.
    for rows, columns, top in ((15, 60, 0), (12, 70, 3), (30, 100, 0), (25, 80, 0)):
        run.resize(rows, columns)
        shown = min(rows, 25)
        expected = [row[:columns].rstrip(" ") for row in questions[top:top + shown]]
        wait_for_rows(run, expected, f"the screen at {columns}x{rows}")
        assert run.cursor() == (14 - top, len(MONTH)), run.dump()
    finish_whole_run(run, plain, answered=1)


def answers_from_elsewhere(kind):
    """Answers from a pipe, a file or /dev/null, the screen on the terminal: the terminal's own
    output processing must not bend the frames (a line feed is straight down)."""
    def scenario(program):
        typed = b"" if kind == "null" else WHOLE_RUN
        plain, status = harness.plain_screens(program, [], typed)
        if kind == "pipe":
            stdin = ("pipe", typed)
        elif kind == "file":
            folder = tempfile.mkdtemp(prefix="heliotab-answers-")
            path = os.path.join(folder, "answers")
            with open(path, "wb") as f:
                f.write(typed)
            stdin = ("file", path)
        else:
            stdin = ("file", os.devnull)
        run = harness.Run(program, stdin=stdin)
        result = run.finish()
        expect_given_back(run, result, exit_status=status)
        expect_last_screen(run, plain[-1])
    return scenario


def no_escape_sent(run):
    assert b"\x1b" not in run.received, \
        "escape sequences sent: " + repr(bytes(run.received[:200]))


def dumb_terminal(env):
    """A terminal that cannot draw: lines of text only, each prompt on the terminal before its
    answer is typed, the terminal's own line mode echoing the answers."""
    def scenario(program):
        run = harness.Run(program, env=env)
        for (_, prompt), answer in zip(PROMPTS + [(0, CONTINUE)], ANSWERS + ["n"]):
            run.wait_for(lambda p=prompt: run.line(run.cursor()[0]) == p.rstrip(" ")
                         and run.cursor()[1] == len(p), f"the prompt {prompt!r}")
            run.type(answer + "\r")
        result = run.finish()
        expect_given_back(run, result, exit_status=0)
        no_escape_sent(run)
        text = bytes(run.received).decode("utf-8")
        # Enter echoes as the carriage return it is; the program then ends the line.
        for wanted in ("It's  6-21-87,,", DAY + "21\r\r\n", "  19:00    14:00        13:58"
                       "      60.1        245.3", CONTINUE + "n\r\r\n",
                       "Thanks for Using me"):
            assert wanted in text, f"{wanted!r} not in the output:\n{text}"
        assert text.count(DAY) == 1 and text.count("19:00") == 1, text
    return scenario


def dumb_end_of_input(program):
    """TERM=dumb, the input ended at the day question, typed (Ctrl-D) and piped: the question is
    written once and the message stands on a line of its own."""
    message = " Input ended before the date was given."
    for typed in (True, False):
        if typed:
            run = harness.Run(program, env={"TERM": "dumb"})
            run.wait_for(lambda: run.line(run.cursor()[0]) == DAY.rstrip(" "), "the day question")
            run.type("\x04")
        else:
            run = harness.Run(program, env={"TERM": "dumb"}, stdin=("pipe", b""))
        result = run.finish()
        expect_given_back(run, result, exit_status=1)
        text = bytes(run.received).decode("utf-8")
        assert text.count(DAY.rstrip(" ")) == 1 and message in run.lines(), \
            f"typed {typed}:\n{text}"


def dumb_ways_out(program):
    """TERM=dumb, typed: the line ends the program sets for its reading are given back on every
    way out (Ctrl-C, a signal, the end) and while it is stopped, and taken again when it is
    continued, so that pasted CR LF answers still give their place."""
    for ending in ("\x03", signal.SIGTERM):
        run = harness.Run(program, env=DUMB)
        run.wait_for(lambda: run.line(run.cursor()[0]) == DAY.rstrip(" "), "the day question")
        if isinstance(ending, str):
            run.type(ending)
            number = signal.SIGINT
        else:
            run.signal(ending)
            number = ending
        result = run.finish()
        expect_given_back(run, result, by_signal=number)
    run = harness.Run(program, env=DUMB)
    run.wait_for(lambda: run.line(run.cursor()[0]) == DAY.rstrip(" "), "the day question")
    assert harness.stty_of(run.start["tty"]) != run.start["stty"], "line ends not taken"
    run.signal(signal.SIGTSTP)
    run.wait_for(run.stopped, "the program to stop")
    run.wait_for(lambda: harness.stty_of(run.start["tty"]) == run.start["stty"],
                 "the modes given back while stopped")
    run.signal(signal.SIGCONT)
    run.wait_for(lambda: harness.stty_of(run.start["tty"]) != run.start["stty"],
                 "the line ends taken again")
    run.type(WHOLE_CRLF)
    result = run.finish()
    expect_given_back(run, result, exit_status=0)
    assert PLACE in run.lines(), run.dump()


def no_color(program):
    """NO_COLOR: the name keeps blink and stands out by bold and reverse video, no colour."""
    plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
    run = harness.Run(program, env={"NO_COLOR": "1"})
    run.wait_for_text(3, "HELIOTAB")
    for column in range(36, 44):
        char = run.screen.buffer[3][column]
        assert (char.fg, char.bg, char.bold, char.reverse) == ("default", "default", True, True), \
            f"column {column}: {char}"
        assert run.screen.blinks(3, column), f"column {column} does not blink"
    finish_whole_run(run, plain, answered=0)
    assert all(char.fg == "default" and char.bg == "default"
               for row in run.screen.buffer.values() for char in row.values()), run.dump()


def every_ending_signal(program):
    """Every signal whose default action ends the process, sent during the title: the terminal
    is given back and the program ends by that very signal."""
    names = ["USR1", "USR2", "ALRM", "PIPE", "XCPU", "XFSZ", "VTALRM", "PROF", "TRAP", "SYS",
             "PWR", "STKFLT", "IO", "TERM", "HUP", "QUIT", "INT", "SEGV", "ABRT", "BUS", "FPE",
             "ILL"]
    signals_during_title(program, [(getattr(signal, "SIG" + name), f"SIG{name}")
                                   for name in names if hasattr(signal, "SIG" + name)])


def signals_during_title(program, signals):
    """Each (number, name) sent during the title of a run of its own: the terminal is given
    back and the program ends by that signal."""
    for number, name in signals:
        run = harness.Run(program)
        at_title(run)
        run.signal(number)
        result = run.finish()
        try:
            expect_given_back(run, result, by_signal=number)
        except AssertionError as failure:
            raise AssertionError(f"{name}: {failure}") from None


def realtime_signals(program):
    """Each realtime signal, SIGRTMIN to SIGRTMAX, ends the process by default as well: sent
    during the title (raw modes, autowrap off, the cursor hidden) it gives the terminal back and
    the program ends by it."""
    first = signal.SIGRTMIN
    signals_during_title(program, [(number, f"signal {number} (SIGRTMIN+{number - first})")
                                   for number in range(first, signal.SIGRTMAX + 1)])


def stop_then_background(program):
    """Stopped, then continued while the shell holds the terminal (`bg`): nothing is drawn until
    the program is in the foreground again, and then the screen is repainted."""
    plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
    run = harness.Run(program)
    answer_prompts(run, ANSWERS[:1])
    run.wait_for_prompt(14, MONTH)
    run.signal(signal.SIGTSTP)
    run.wait_for(run.stopped, "the program to stop")
    run.wait_for(run.cursor_visible, "the terminal given back at the stop")
    run.wait_for(lambda: stops_every_eighth(run), "the tab stops given back at the stop")
    run.keeper_takes_terminal()
    assert harness.stty_of(run.start["tty"]) == run.start["stty"], "modes not given back"
    sent = len(run.received)
    run.signal(signal.SIGCONT)
    # Continued in the background, the program stops again as soon as it would draw.
    run.wait_for(run.stopped, "the program to stop again in the background")
    run.pump(timeout=0.2)
    assert len(run.received) == sent, \
        "drawn from the background: " + repr(bytes(run.received[sent:sent + 200]))
    run.keeper_gives_terminal()
    run.wait_for_prompt(14, MONTH)
    wait_for_rows(run, window(plain[0], 0, 14, 80), "the screen repainted in the foreground")
    finish_whole_run(run, plain, answered=1)


def write_errors(program):
    """Standard output refusing bytes ends the run at once: one line on standard error and
    status 74; with SIGPIPE at its default the broken pipe still ends it by that signal."""
    env = harness.program_environment()
    words = ["/d21", "/m6", "/y87", "/n40", "/w75"]
    with open("/dev/full", "wb") as full:
        for args in (words, ["--help"], ["--version"]):
            result = subprocess.run([program, *args], stdin=subprocess.DEVNULL, stdout=full,
                                    stderr=subprocess.PIPE, env=env, timeout=60, check=False)
            assert (result.returncode, result.stderr) == (
                74, b"heliotab: write error: No space left on device\n"), (args, result)
    # Without the clock library, which would take the free descriptor 1 for a file of its own.
    unfaked = {k: v for k, v in env.items() if k not in ("LD_PRELOAD", "FAKETIME")}
    closed = subprocess.run([program, *words], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            env=unfaked, timeout=60, check=False,
                            preexec_fn=lambda: os.close(1))
    assert (closed.returncode, closed.stderr) == (
        74, b"heliotab: write error: Bad file descriptor\n"), closed
    for ignored, wanted in ((True, 74), (False, -signal.SIGPIPE)):
        # Answers without end (`yes y`), the reader gone after 100 bytes (`head -c 100`).
        child = subprocess.Popen([program, *words], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                 restore_signals=not ignored)
        child.stdin.write(b"y\n" * 10000)
        child.stdin.close()
        child.stdout.read(100)
        child.stdout.close()
        status = child.wait(timeout=WAIT_SECONDS)
        stderr = child.stderr.read()
        child.stderr.close()
        assert status == wanted, f"SIGPIPE ignored {ignored}: status {status}, {stderr!r}"
        if ignored:
            assert stderr == b"heliotab: write error: Broken pipe\n", stderr


WAIT_SECONDS = harness.WAIT_SECONDS


def line_editing(program):
    """Tabs, Backspace, the kill and the word erase at a prompt, as the terminal's stty has them
    (erase DEL, kill ^U, werase ^W): the screen always shows what the line holds."""
    plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
    run = harness.Run(program)
    run.wait_for_prompt(12, DAY)
    start = len(DAY)
    tab_stop = (start + 1) // 8 * 8 + 8
    # What is typed, then the echo after the question and the cursor's column.
    steps = [
        ("1\t", "1", tab_stop, "a tab as blanks to the next multiple of 8"),
        ("\x7f", "1", start + 1, "DEL erases the whole tab"),
        ("\x08", "", start, "^H erases"),
        ("3 4.5", "3 4.5", start + 5, "text"),
        ("\x17", "3 4.", start + 4, "^W erases the last word"),
        ("x\x15", "", start, "^U kills the line"),
    ]
    for typed, echo, column, what in steps:
        run.type(typed)
        row = (DAY + echo).rstrip(" ")
        run.wait_for(lambda: run.line(12) == row and run.cursor() == (12, column),
                     f"{what}: row 12 {row!r}, cursor at column {column}")
    run.type("21\r")
    finish_whole_run(run, plain, answered=1)


def waits_block(program):
    """Each kind of wait for a key or a line sleeps in poll() without a timeout and does not
    wake up while nothing happens."""
    run = harness.Run(program, ["?"])

    def idle(what):
        run.wait_for(lambda: harness.blocked_without_timeout(run.pid),
                     f"{what}: the program asleep in poll() with no timeout")
        before = harness.voluntary_switches(run.pid)
        window_end = harness.time.monotonic() + 0.5
        while harness.time.monotonic() < window_end:
            run.pump()
        woken = harness.voluntary_switches(run.pid) - before
        assert woken <= 1, f"{what}: {woken} wake-ups in half a second"

    run.wait_for_prompt(22, PAGE1_PROMPT)
    idle("the first help page")
    run.type("x")
    run.wait_for_prompt(24, PAGE2_PROMPT)
    idle("the second help page")
    run.type("c")
    run.wait_for_prompt(12, DAY)
    idle("the day question")
    run.type("\x03")
    result = run.finish()
    expect_given_back(run, result, by_signal=signal.SIGINT)


def model_part(run, model_rows, row, column):
    """The rows the terminal should show of the 25x80 screen `model_rows` when the model's cursor
    at (row, column) is where the terminal's visible cursor is; None if it cannot be."""
    y, x = run.cursor()
    top, left = row - y, column - x
    if not run.cursor_visible() or top < 0 or left < 0:
        return None
    padded = list(model_rows) + [""] * (25 - len(model_rows))
    shown = [text[left:left + run.columns].rstrip(" ") for text in padded[top:top + run.rows]]
    return shown + [""] * (run.rows - len(shown))


def small_window(rows, columns):
    """A scenario: a whole run in a window smaller than the screen. At every prompt the cursor
    and the answer typed before it are in view, and the view shows the screen's rows and
    columns around them."""
    def scenario(program):
        plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
        questions = window(plain[0], 0, 25, 80)
        run = harness.Run(program, rows=rows, columns=columns)
        for (row, prompt), answer in zip(PROMPTS, ANSWERS):
            typed = prompt + answer

            def answer_in_view():
                y, x = run.cursor()
                left = len(typed) - x
                return (run.cursor_visible() and left >= 0 and x >= len(answer)
                        and run.line(y) == typed[left:left + run.columns].rstrip(" "))
            run.wait_for(lambda: run.cursor_visible() and run.cursor()[1] > 0
                         and prompt.rstrip(" ")[-8:] in run.line(run.cursor()[0]),
                         f"the prompt of row {row}")
            run.type(answer)
            run.wait_for(answer_in_view, f"{answer!r} typed beside the cursor at row {row}")
            if answer != ANSWERS[-1]:
                run.type("\r")
        whole = model_part(run, questions, 20, len(LONGITUDE) + len(ANSWERS[-1]))
        assert run.lines() == whole, differences(run.lines(), whole)
        run.type("\r")
        page = window(plain[1], 0, 20, 80) + [CONTINUE.rstrip(" ")]
        run.wait_for(lambda: model_part(run, page, 20, len(CONTINUE)) == run.lines(),
                     "the first page around the continue question")
        run.type("n\r")
        result = run.finish()
        expect_given_back(run, result, exit_status=0)
    return scenario


def view_back_at_column_0(rows, columns):
    """A scenario: a whole run in a window narrower than the screen. Wherever the cursor and
    the text before it fit from column 0 the view is there, also after a question that moved it
    right; after the end the last screen is shown from column 0."""
    def scenario(program):
        plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
        run = harness.Run(program, rows=rows, columns=columns)
        for (row, prompt), answer in zip(PROMPTS, ANSWERS):
            typed = prompt + answer
            run.wait_for(lambda: run.cursor_visible() and run.cursor()[1] > 0
                         and prompt.rstrip(" ")[-8:] in run.line(run.cursor()[0]),
                         f"the prompt of row {row}")
            run.type(answer)
            column = len(typed) if len(typed) < columns else None
            run.wait_for(lambda: run.cursor_visible() and run.line(run.cursor()[0]).endswith(answer)
                         and (column is None or run.cursor()[1] == column),
                         f"{answer!r} typed at row {row}, the view at column 0 if it fits")
            if column is not None:
                assert run.line(run.cursor()[0]) == typed.rstrip(" "), run.dump()
            run.type("\r")
        page = window(plain[1], 0, 20, 80) + [CONTINUE.rstrip(" ")]
        fits = len(CONTINUE) < columns
        # The rows down to the question's, which the page and the question fill.
        down_to_question = min(rows, 21)
        run.wait_for(lambda: (model_part(run, page, 20, len(CONTINUE)) or [])[:down_to_question]
                     == run.lines()[:down_to_question]
                     and (not fits or run.cursor()[1] == len(CONTINUE)),
                     "the first page around the continue question")
        run.type("n\r")
        result = run.finish()
        expect_given_back(run, result, exit_status=0)
        shown = [window(plain[1], top, rows, columns) for top in range(0, 26 - rows)]
        scrolled = [view[1:] + [""] for view in shown]
        assert run.lines() in shown + scrolled, \
            "the last screen is not shown from column 0:\n" + run.dump()
    return scenario


SMALL_WINDOWS = {
    "window_60x20": small_window(20, 60),
    "window_40x10": small_window(10, 40),
    "view_back_60x20": view_back_at_column_0(20, 60),
    "view_back_40x15": view_back_at_column_0(15, 40),
    "view_back_79x24": view_back_at_column_0(24, 79),
}


def ended_run(program, data, typed, rows=25, columns=80, env=None):
    """A run whose input is `data`, pasted at the day question (`typed`) or piped in: its last
    screen and how it ended."""
    if typed:
        run = harness.Run(program, rows=rows, columns=columns, env=env)
        run.wait_for(lambda: run.cursor_visible() and DAY.rstrip(" ") in "".join(run.lines()),
                     "the day question")
        run.type(data)
    else:
        run = harness.Run(program, rows=rows, columns=columns, env=env, stdin=("pipe", data))
    result = run.finish()
    assert result["after"] == result["before"], result
    return run, (result["exit"], result["signal"])


WHOLE_CRLF = b"21\r\n6\r\n87\r\n40\r\n75\r\nn\r\n"

# The place the whole run's answers give, as its last screen shows it.
PLACE = "  Data is for Lat: 40.0000N  and Long: 75.0000W"
# A terminal that cannot draw: typed, the answers are read in the terminal's own line mode.
DUMB = {"TERM": "dumb"}

# Each line rule, typed and piped: (bytes, what the typed run shows, what the piped run shows,
# and the environment, where it is not the usual one). Where a run shows what the line-feed text
# of another run shows, that text is given; otherwise the text the last screen holds and the
# exit status (an int) or signal ("SIGINT").
LINE_RULES = {
    "line_feeds": (WHOLE_RUN, WHOLE_RUN, WHOLE_RUN),
    "crlf": (WHOLE_CRLF, WHOLE_RUN, WHOLE_RUN),
    "ctrl_z_ends_lines": (b"21\x1a6\x1a87\x1a40\x1a75\x1an\x1a", WHOLE_RUN, WHOLE_RUN),
    "ctrl_z_first": (b"\x1a", b"", b""),
    # Enter is a terminal's key: from a pipe a lone carriage return is dropped.
    "cr_inside_answer": (b"21\r6\r87\r40\r75\rn\r", WHOLE_RUN, b"216874075n"),
    "ctrl_d": (b"\x04", b"", (DAY + "\u2666", 1)),
    "ctrl_c": (b"\x03\n", (DAY + "^C", "SIGINT"), (DAY + "\u2665", 1)),
    # In line mode the terminal's echo stands where the answers were typed, so the typed run is
    # judged by the place its answers gave.
    "dumb_line_feeds": (WHOLE_RUN, (PLACE, 0), WHOLE_RUN, DUMB),
    "dumb_crlf": (WHOLE_CRLF, (PLACE, 0), WHOLE_RUN, DUMB),
    "dumb_cr": (b"21\r6\r87\r40\r75\rn\r", (PLACE, 0), b"216874075n", DUMB),
}


def line_rule(name):
    """A scenario: one line rule typed at the terminal and piped in, each run compared with what
    its rule says it shows."""
    data, *wanted = LINE_RULES[name]
    env = wanted.pop() if len(wanted) == 3 else None

    def scenario(program):
        for typed, expected in zip((True, False), wanted):
            way = "typed" if typed else "piped"
            run, ended = ended_run(program, data, typed, env=env)
            if isinstance(expected, bytes):
                like, like_ended = ended_run(program, expected, False, env=env)
                assert (run.lines(), ended) == (like.lines(), like_ended), \
                    f"{way} {data!r} ended {ended}, showing:\n{run.dump()}\n" \
                    f"where {expected!r} ended {like_ended}, showing:\n{like.dump()}"
            else:
                text, status = expected
                by = (None, getattr(signal, status)) if isinstance(status, str) else (status, None)
                assert any(text in line for line in run.lines()) and ended == by, \
                    f"{way} {data!r}: wanted {text!r}, ended {by}; ended {ended}:\n{run.dump()}"
    return scenario


LINE_RULE_SCENARIOS = {f"line_rule_{name}": line_rule(name) for name in LINE_RULES}


def tmux_run(program, term, answers, rows=25, columns=80):
    """A whole run in tmux with TERM=`term`, the answers typed at their prompts; the pane's last
    screen once the program has ended."""
    folder = tempfile.mkdtemp(prefix="heliotab-tmux-")
    status_file = os.path.join(folder, "status")
    config = os.path.join(folder, "tmux.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write("set -g status off\n")
    env = dict(harness.program_environment(), TERM=term)
    command = ("env -i " + " ".join(shlex.quote(f"{k}={v}") for k, v in env.items()) + " "
               + shlex.quote(program) + f"; echo $? > {shlex.quote(status_file)}; sleep 60")
    tmux = ["tmux", "-L", os.path.basename(folder), "-f", config]
    subprocess.run(tmux + ["new-session", "-d", "-x", str(columns), "-y", str(rows), command],
                   check=True)

    def pane():
        shown = subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True, text=True,
                               check=False).stdout.split("\n")
        return [line.rstrip(" ") for line in shown[:rows]] + [""] * (rows - len(shown[:rows]))

    def wait_for(condition, what):
        deadline = time.monotonic() + harness.WAIT_SECONDS
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"tmux, TERM={term}: timed out waiting for {what}:\n"
                                     + "\n".join(pane()))
            time.sleep(0.02)
    try:
        for (row, prompt), answer in zip(PROMPTS + [(20, CONTINUE)], answers):
            wait_for(lambda r=row, p=prompt: pane()[r] == p.rstrip(" "), f"the prompt {prompt!r}")
            subprocess.run(tmux + ["send-keys", "-l", answer], check=True)
            subprocess.run(tmux + ["send-keys", "Enter"], check=True)
        wait_for(lambda: os.path.exists(status_file) and os.path.getsize(status_file) > 0,
                 "the end of the run")
        return pane()
    finally:
        subprocess.run(tmux + ["kill-server"], check=False)


def sequences_of(term):
    """A scenario: a whole run typed with TERM=`term`. Every sequence sent is one the terminal's
    entry has (a TERM without an entry gets only what a VT100 has), and the screens are the
    model's, in the emulator and in tmux."""
    def scenario(program):
        entry = terminfo_check.Entry(term if term != "no-such-terminal" else "vt100")
        plain, _ = harness.plain_screens(program, [], WHOLE_RUN)
        run = harness.Run(program, env={"TERM": term})
        if term == "dumb":
            for (_, prompt), answer in zip(PROMPTS + [(0, CONTINUE)], ANSWERS + ["n"]):
                run.wait_for(lambda p=prompt: run.line(run.cursor()[0]) == p.rstrip(" ")
                             and run.cursor()[1] == len(p), f"the prompt {prompt!r}")
                run.type(answer + "\r")
            result = run.finish()
            expect_given_back(run, result, exit_status=0)
        else:
            answer_prompts(run, ANSWERS[:-1])
            run.wait_for_prompt(20, LONGITUDE)
            run.type(ANSWERS[-1])
            wait_for_rows(run, window(plain[0], 0, 25, 80), "the questions")
            run.type("\r")
            run.wait_for_prompt(20, CONTINUE)
            wait_for_rows(run, window(plain[1], 0, 20, 80), "the first page of the table")
            run.type("n\r")
            result = run.finish()
            expect_given_back(run, result, exit_status=0)
            expect_last_screen(run, plain[1])
        missing = entry.lacks(bytes(run.received))
        assert not missing, f"TERM={term}: sent what {entry.term}'s entry lacks: {missing}"
        if term != "dumb":
            shown = tmux_run(program, term, ANSWERS + ["n"])
            expected = window(plain[1], 0, 25, 80)
            assert shown == expected, f"tmux, TERM={term}:\n" + differences(shown, expected)
    return scenario


CAPABILITY_TERMS = ["xterm-256color", "screen-256color", "tmux-256color", "linux", "vt100",
                    "vt220", "rxvt-unicode-256color", "alacritty", "foot", "dumb",
                    "no-such-terminal"]
SEQUENCE_SCENARIOS = {f"sequences_{t.replace('-', '_')}": sequences_of(t)
                      for t in CAPABILITY_TERMS}


SCENARIOS = {f.__name__: f for f in (
    run_80x25, run_80x24, run_120x40, help_pages_left, help_pages_and_back, polar_day,
    end_of_input, ctrl_c_at_prompt, ctrl_c_at_help_key, stop_and_continue, glyphs, type_ahead,
    resize, no_color, every_ending_signal, realtime_signals, stop_then_background, write_errors,
    line_editing, waits_block, dumb_end_of_input, dumb_ways_out)}
SCENARIOS.update(SIGNALLED)
SCENARIOS.update({
    "answers_piped": answers_from_elsewhere("pipe"),
    "answers_from_file": answers_from_elsewhere("file"),
    "answers_from_dev_null": answers_from_elsewhere("null"),
    "term_dumb": dumb_terminal({"TERM": "dumb"}),
    "term_unset": dumb_terminal({"TERM": None}),
})
SCENARIOS.update(SMALL_WINDOWS)
SCENARIOS.update(LINE_RULE_SCENARIOS)
SCENARIOS.update(SEQUENCE_SCENARIOS)


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        print(__doc__ + "\nscenarios: " + " ".join(SCENARIOS))
        return 2
    harness.skip_without_pty()
    SCENARIOS[sys.argv[2]](sys.argv[1])
    print(f"{sys.argv[2]}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

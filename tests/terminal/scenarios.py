"""Whole runs of the program on a pseudo-terminal, one scenario per CTest test.

usage: scenarios.py PROGRAM SCENARIO

Every scenario checks that the terminal is given back: `stty -g` as before the run and the
cursor visible. Where the plain back end can show the same run (standard output to a file),
the terminal must show the same screens.
"""

import signal
import sys

import harness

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


def expect_given_back(run, result, exit_status=None, by_signal=None):
    assert result["after"] == result["before"], \
        f"stty -g before {result['before']}\n         after  {result['after']}"
    assert run.cursor_visible(), "cursor left hidden\n" + run.dump()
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


SMALL_WINDOWS = {
    "window_60x20": small_window(20, 60),
    "window_40x10": small_window(10, 40),
}


SCENARIOS = {f.__name__: f for f in (
    run_80x25, run_80x24, run_120x40, help_pages_left, help_pages_and_back, polar_day,
    end_of_input, ctrl_c_at_prompt, ctrl_c_at_help_key, stop_and_continue, glyphs, type_ahead,
    resize)}
SCENARIOS.update(SIGNALLED)
SCENARIOS.update(SMALL_WINDOWS)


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

// The two pages' texts and their key waits.
#include "present/help_pages.hpp"

#include "console/program_exit.hpp"
#include "present/title_colour.hpp"

namespace heliotab::present {
namespace {

void writeBanner(console::Console& console) {
  console.setCursor(2, 36);
  console.writeAttrText("HELIOTAB", kNameAttribute);
  console.setCursor(5, 0);
  console.writeText("                                    12/03/87 \n");
  console.writeText("\n\n");
}

void startPage(console::Console& console) {
  console.setCursor(0, 0);
  console.clearScreen();
  console.writeText("\n");
  writeBanner(console);
}

void writeName(console::Console& console, int row) {
  console.setCursor(row, 11);
  console.writeAttrText("HELIOTAB ", kNameAttribute);
}

// Takes a key typed ahead at once, with the page as it stands; otherwise writes the prompt and
// waits for a key without waking up in between.
console::Key waitForKey(console::Console& console, int row, const char* prompt) {
  const console::Key key = console.pollKey();
  if (key.kind != console::Key::Kind::kNone) {
    return key;
  }
  console.hideCursor();
  console.setCursor(row, 10);
  console.writeText(prompt);
  console.showCursor();
  return console.waitKey();
}

}  // namespace

void showHelpPages(console::Console& console) {
  startPage(console);
  writeName(console, 8);
  console.writeText("was ported from a BASICA program in Orbitaria \n");
  console.writeText("           Magazine. The original program provided only Sun Rise  \n");
  console.writeText("           and Sun Set Times for any User supplied Lat, Long, Date,\n");
  console.writeText("           and Time.\n");
  console.writeText("\n\n");
  writeName(console, 14);
  console.writeText("requires the same information, but will provide\n");
  console.writeText("           solar tracking though the day. It will provide a listing\n");
  console.writeText("           of Greenwich Mean Time as well as the associated Local \n");
  console.writeText("           and Solar Times....\n");
  console.writeText("\n\n");
  console.writeText("\n           I hope that this program will provide useable information.\n");
  waitForKey(console, 22, " Hit any key to Continue.........");

  startPage(console);
  writeName(console, 8);
  console.writeText("allows the User to input data at the COMMAND \n");
  console.writeText("           Line. All parameters must be preceeded by '/' and then \n");
  console.writeText("           immediately with the corresponding first letter of the  \n");
  console.writeText("           parameter(i.e. d, m, y, n or s, e or w).\n");
  console.writeText("\n\n");
  writeName(console, 14);
  console.writeText("is case-insensitve at the COMMAND Line. Any items \n");
  console.writeText("           not presented to program from the COMMAND Line will be  \n");
  console.writeText("           requested by the program. This HELP screen can be obtained \n");
  console.writeText("           via the '/' switch if followed by ?..You will not lose the \n");
  console.writeText("           rest of the parameters if you answer properly at the end.");
  console.writeText("\n\n");
  console.writeText("           Ex: heliotab /y87 /n37.2500 /d7    \n");
  console.writeText("           Ex: heliotab /? (or heliotab ?) \n");
  const console::Key key = waitForKey(
      console, 23, "\n          Hit almost any key to Continue.(c or C will return to Program).");
  if (!key.is('c') && !key.is('C')) {
    throw console::ProgramExit{0};
  }
  console.setCursor(0, 0);
  console.clearScreen();
}

}  // namespace heliotab::present

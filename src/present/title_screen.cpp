// Building and animating the title screen.
#include "present/title_screen.hpp"

#include <cstdint>
#include <string>

#include "input/clock_text.hpp"
#include "present/title_colour.hpp"

namespace heliotab::present {
namespace {

constexpr std::uint8_t kHorizontalEdge = 205;
constexpr std::uint8_t kVerticalEdge = 186;
constexpr std::uint8_t kTopLeft = 201;
constexpr std::uint8_t kTopRight = 187;
constexpr std::uint8_t kBottomLeft = 200;
constexpr std::uint8_t kBottomRight = 188;
constexpr std::uint8_t kFace = 1;
constexpr std::uint8_t kBlank = 32;

constexpr int kClockPasses = 370;
constexpr std::int16_t kFacePause = 5800;
constexpr std::int16_t kSunPause = 2300;

void pause(console::Console& console, pacing::Pacer& pacer, std::int16_t counts) {
  console.flush();
  pacer.pause(counts * kPauseCount);
}

void putAt(console::Console& console, int row, int column, std::uint8_t code) {
  console.setCursor(row, column);
  console.putChar(code);
}

// Shows the face at a cell for a while, then blanks the cell again.
void flashFace(console::Console& console, pacing::Pacer& pacer, int row, int column,
               std::int16_t counts) {
  putAt(console, row, column, kFace);
  pause(console, pacer, counts);
  putAt(console, row, column, kBlank);
}

void drawFrame(console::Console& console) {
  const std::string edge(62, static_cast<char>(kHorizontalEdge));
  console.setCursor(1, 10);
  console.writeAttrText(edge, console::kNormalAttribute);
  console.setCursor(10, 10);
  console.writeAttrText(edge, console::kNormalAttribute);
  for (int row = 2; row <= 9; ++row) {
    putAt(console, row, 10, kVerticalEdge);
    putAt(console, row, 71, kVerticalEdge);
  }
  putAt(console, 1, 10, kTopLeft);
  putAt(console, 1, 71, kTopRight);
  putAt(console, 10, 10, kBottomLeft);
  putAt(console, 10, 71, kBottomRight);
}

void writeClockLine(console::Console& console, const input::ClockText& text) {
  console.setCursor(7, 32);
  console.writeText("It's ");
  console.writeText(text.data());
  console.writeText(",,");
}

}  // namespace

void showTitleScreen(console::Console& console, const input::Clock& clock, pacing::Pacer& pacer) {
  console.clearScreen();
  drawFrame(console);
  console.setCursor(3, 36);
  console.writeAttrText("HELIOTAB", kNameAttribute);
  console.setCursor(8, 23);
  console.writeText("do you know where your SUN is ????");
  console.hideCursor();

  input::ClockText text;
  for (std::int32_t pass = 0; pass < kClockPasses; ++pass) {
    input::timeOfDayText(clock, text);
    writeClockLine(console, text);
    console.flush();
    pacer.pause(kClockPass);
  }
  console.setCursor(7, 32);
  console.writeText("                     ");
  input::dateText(clock, text);
  writeClockLine(console, text);

  flashFace(console, pacer, 0, 9, kFacePause);
  flashFace(console, pacer, 3, 72, kFacePause);
  flashFace(console, pacer, 11, 11, kFacePause);

  std::int32_t row = 23;
  for (std::int32_t column = 5; column < 76;) {
    flashFace(console, pacer, row, column, kSunPause);
    ++column;
    if (column % 5 == 0 && column >= 10 && column <= 40) {
      --row;
    } else if (column % 5 == 0 && column >= 45 && column <= 75) {
      ++row;
    }
  }
  console.showCursor();
}

}  // namespace heliotab::present

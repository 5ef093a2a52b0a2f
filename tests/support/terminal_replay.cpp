// The replay terminal's parser and its comparison with the screen model.
#include "support/terminal_replay.hpp"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "console/cp437.hpp"

namespace heliotab::testing {
namespace {

// The same eight colours as the PC numbers them and as ANSI numbers them.
constexpr std::string_view kPcColours[8] = {"black", "blue",    "green", "cyan",
                                            "red",   "magenta", "brown", "grey"};
constexpr std::string_view kAnsiColours[8] = {"black", "red",     "green", "brown",
                                              "blue",  "magenta", "cyan",  "grey"};

int ansiNumber(int pcNumber) {
  const auto* found =
      std::find(std::begin(kAnsiColours), std::end(kAnsiColours), kPcColours[pcNumber]);
  return static_cast<int>(found - std::begin(kAnsiColours));
}

std::string describe(const Rendition& r) {
  std::ostringstream text;
  text << "fg " << r.foreground << (r.bright ? " bright" : "") << " bg " << r.background
       << (r.blink ? " blink" : "");
  return text.str();
}

}  // namespace

Rendition renditionOf(std::uint8_t attr) {
  if (attr == console::kNormalAttribute) {
    return Rendition{};
  }
  return Rendition{ansiNumber(attr & 7), ansiNumber((attr >> 4) & 7), (attr & 8) != 0,
                   (attr & 0x80) != 0};
}

ReplayTerminal::ReplayTerminal(int rows, int columns, std::string_view fill)
    : height(rows),
      width(columns),
      cells(rows, std::vector<ReplayCell>(columns, ReplayCell{std::string(fill), {}})),
      stops(columns, false) {
  // A terminal starts with a tab stop at every eighth column.
  for (int c = console::kTabStop; c < columns; c += console::kTabStop) {
    stops[c] = true;
  }
}

void ReplayTerminal::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!pending.empty() && pending[0] == '\x1b') {
      pending += c;
      if (pending.size() == 2) {
        if (c == 'H') {
          // HTS: a tab stop at the cursor's column.
          stops[std::min(column, width - 1)] = true;
          pending.clear();
        } else if (c != '[') {
          problems.push_back("ESC followed by byte " + std::to_string(byte));
          pending.clear();
        }
      } else if (byte >= 0x40 && byte <= 0x7E) {
        controlSequence(std::string_view(pending).substr(2, pending.size() - 3), c);
        pending.clear();
      } else if (byte < 0x20 || byte > 0x7E) {
        problems.push_back("control sequence broken by byte " + std::to_string(byte));
        pending.clear();
      }
      continue;
    }
    if (!pending.empty()) {
      // Inside a UTF-8 character.
      if ((byte & 0xC0) != 0x80) {
        problems.push_back("UTF-8 character cut short");
        pending.clear();
      } else {
        pending += c;
        const auto lead = static_cast<unsigned char>(pending[0]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (pending.size() == length) {
          put(pending);
          pending.clear();
        }
        continue;
      }
    }
    if (byte == 0x1b) {
      pending = c;
    } else if (byte == '\r') {
      column = 0;
    } else if (byte == '\n') {
      if (row + 1 == height) {
        scrollUp(1);
      } else {
        ++row;
      }
    } else if (byte == '\b') {
      column = std::max(0, column - 1);
    } else if (byte == '\t') {
      // On to the next stop, or to the last column where there is none.
      do {
        ++column;
      } while (column < width - 1 && !stops[column]);
      column = std::min(column, width - 1);
    } else if (byte == '\a') {
      ++bellCount;
    } else if (byte >= 0xC2 && byte <= 0xF4) {
      pending = c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      put(std::string(1, c));
    } else {
      problems.push_back("stray byte " + std::to_string(byte));
    }
  }
}

void ReplayTerminal::put(std::string glyph) {
  if (glyph.size() == 2 && static_cast<unsigned char>(glyph[0]) == 0xC2 &&
      static_cast<unsigned char>(glyph[1]) < 0xA0) {
    problems.push_back("C1 control character written as text");
  }
  if (wrap) {
    problems.push_back("text written with autowrap on");
  }
  if (column >= width) {
    problems.push_back("text written past the right edge on row " + std::to_string(row));
    return;
  }
  cells[row][column] = ReplayCell{std::move(glyph), current};
  ++column;
}

void ReplayTerminal::scrollUp(int lines) {
  lines = std::min(lines, height);
  std::move(cells.begin() + lines, cells.end(), cells.begin());
  for (int r = height - lines; r < height; ++r) {
    cells[r].assign(width, ReplayCell{" ", current});
  }
  scrollCount += lines;
  if (!(current == Rendition{})) {
    problems.push_back("scrolled in colours other than the default");
  }
}

void ReplayTerminal::controlSequence(std::string_view parameters, char final) {
  if (final == 'q' && parameters.size() == 2 && parameters[1] == ' ' && parameters[0] >= '0' &&
      parameters[0] <= '6') {
    shape = parameters[0] - '0';
    ++shapeCount;
    return;
  }
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  if (privateMode) {
    parameters.remove_prefix(1);
  }
  std::vector<int> numbers;
  std::string field;
  std::istringstream fields{std::string(parameters)};
  while (std::getline(fields, field, ';')) {
    numbers.push_back(field.empty() ? 0 : std::stoi(field));
  }
  const auto number = [&](std::size_t i, int fallback) {
    return i < numbers.size() && numbers[i] != 0 ? numbers[i] : fallback;
  };
  if (privateMode && (final == 'h' || final == 'l') && numbers.size() == 1) {
    if (numbers[0] == 25) {
      visible = final == 'h';
      return;
    }
    if (numbers[0] == 7) {
      wrap = final == 'h';
      return;
    }
  }
  if (!privateMode && final == 'H') {
    const int r = number(0, 1);
    const int c = number(1, 1);
    if (r > height || c > width) {
      problems.push_back("cursor placed outside the terminal");
    }
    row = std::min(r, height) - 1;
    column = std::min(c, width) - 1;
    return;
  }
  if (!privateMode && final == 'C') {
    column += number(0, 1);
    if (column >= width) {
      problems.push_back("cursor moved past the right edge");
      column = width - 1;
    }
    return;
  }
  if (!privateMode && final == 'G') {
    column = std::min(number(0, 1), width) - 1;
    return;
  }
  if (!privateMode && (final == 'A' || final == 'B')) {
    row += final == 'A' ? -number(0, 1) : number(0, 1);
    if (row < 0 || row >= height) {
      problems.push_back("cursor moved past the top or bottom");
      row = std::clamp(row, 0, height - 1);
    }
    return;
  }
  if (!privateMode && final == 'K' && numbers.empty()) {
    std::fill(cells[row].begin() + column, cells[row].end(), ReplayCell{" ", current});
    if (!(current == Rendition{})) {
      problems.push_back("line erased in colours other than the default");
    }
    return;
  }
  if (!privateMode && final == 'J' && numbers.size() <= 1 && number(0, 0) != 1) {
    // 2 erases the whole screen, 0 (or nothing) from the cursor on.
    const bool whole = number(0, 0) == 2;
    for (int r = whole ? 0 : row; r < height; ++r) {
      const int from = whole || r > row ? 0 : column;
      std::fill(cells[r].begin() + from, cells[r].end(), ReplayCell{" ", current});
    }
    if (!whole && !(current == Rendition{})) {
      problems.push_back("screen erased in colours other than the default");
    }
    return;
  }
  if (!privateMode && final == 'g' && numbers.size() <= 1) {
    // TBC: 0 (or nothing) clears the stop at the cursor's column, 3 every stop.
    if (number(0, 0) == 3) {
      stops.assign(stops.size(), false);
    } else if (number(0, 0) == 0) {
      stops[std::min(column, width - 1)] = false;
    } else {
      problems.push_back("unexpected tab clear");
    }
    return;
  }
  if (!privateMode && final == 'm') {
    selectRendition(numbers.empty() ? std::vector<int>{0} : numbers);
    return;
  }
  problems.push_back("unexpected sequence CSI " + std::string(privateMode ? "?" : "") +
                     std::string(parameters) + final);
}

void ReplayTerminal::selectRendition(const std::vector<int>& parameters) {
  for (const int p : parameters) {
    if (p == 0) {
      current = Rendition{};
    } else if (p == 5) {
      current.blink = true;
    } else if (p >= 30 && p <= 37) {
      current.foreground = p - 30;
      current.bright = false;
    } else if (p >= 90 && p <= 97) {
      current.foreground = p - 90;
      current.bright = true;
    } else if (p >= 40 && p <= 47) {
      current.background = p - 40;
    } else {
      problems.push_back("unexpected SGR " + std::to_string(p));
    }
  }
}

std::string ReplayTerminal::differencesFrom(const console::Screen& screen, int top, bool utf8,
                                            int left) const {
  std::ostringstream out;
  const int rows = std::min(height, console::kRows - top);
  const int columns = std::min(width, console::kColumns - left);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const console::Cell& model = screen.cell(top + r, left + c);
      const std::string glyph = utf8 ? std::string(console::utf8Glyph(model.ch))
                                     : std::string(1, console::asciiGlyph(model.ch));
      const ReplayCell& shown = cells[r][c];
      if (shown.glyph != glyph) {
        out << "row " << r << " column " << c << ": shows '" << shown.glyph << "', model has '"
            << glyph << "' (code " << int(model.ch) << ")\n";
      } else if (!(shown.rendition == renditionOf(model.attr))) {
        out << "row " << r << " column " << c << ": " << describe(shown.rendition)
            << ", model has attribute " << int(model.attr) << " ("
            << describe(renditionOf(model.attr)) << ")\n";
      }
    }
  }
  // Past the model's edge the terminal shows nothing.
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      if ((r >= rows || c >= columns) && cells[r][c].glyph != " ") {
        out << "row " << r << " column " << c << " past the model shows '" << cells[r][c].glyph
            << "'\n";
      }
    }
  }
  if (screen.cursorVisible() != visible) {
    out << "cursor " << (visible ? "visible" : "hidden") << ", model has it "
        << (screen.cursorVisible() ? "visible" : "hidden") << "\n";
  }
  if (screen.cursorVisible()) {
    const int wantedRow = screen.cursor().row - top;
    const int wantedColumn = screen.cursor().column - left;
    if (row != wantedRow || column != wantedColumn) {
      out << "cursor at " << row << "," << column << ", expected " << wantedRow << ","
          << wantedColumn << "\n";
    }
  }
  for (const std::string& problem : problems) {
    out << problem << "\n";
  }
  return out.str();
}

}  // namespace heliotab::testing

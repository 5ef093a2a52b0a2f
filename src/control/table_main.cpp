// Entry of heliotab-table: reads the options, walks each date and writes its rows in the chosen
// format to standard output. No screen, no questions, no clock.
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arithmetic/checked.hpp"
#include "console/output.hpp"
#include "control/info_words.hpp"
#include "control/table_days.hpp"
#include "input/table_options.hpp"
#include "present/table_formats.hpp"

namespace {

using namespace heliotab;

constexpr int kUsageStatus = 2;
constexpr int kFaultStatus = 2;
constexpr std::size_t kFlushSize = 1 << 16;

constexpr std::string_view kUsage =
    "Usage: heliotab-table --date YYYY-MM-DD --lat LAT --lon LON [--days N]\n"
    "                      [--from HH:MM] [--to HH:MM] [--step MIN]\n"
    "                      [--format text|tsv|csv|json|svg] [--dms]\n"
    "       heliotab-table --help | --version\n"
    "\n"
    "Writes the sun's path for one or more dates and a place: sunrise and sunset, then a\n"
    "row for every moment from --from to --to with GMT, zone time, solar time, the sun's\n"
    "elevation and its azimuth, as heliotab's pages show them.\n"
    "\n"
    "  --date YYYY-MM-DD  the first date, 1901-01-01 to 2099-12-31\n"
    "  --lat LAT          latitude, north positive or with N or S (40.5N), -90 to 90\n"
    "  --lon LON          longitude, east positive or with E or W (75W), -180 to 180\n"
    "  --dms              LAT and LON are DD.MMSS as heliotab's switches read them\n"
    "  --days N           N dates from --date, 1 to 36600 (default 1)\n"
    "  --from HH:MM       first row, zone time (default 00:00)\n"
    "  --to HH:MM         last row at the latest, zone time (default 24:00)\n"
    "  --step MIN         minutes between rows, 1 to 720 (default 15)\n"
    "  --format FORMAT    text (default), tsv, csv, json, or svg for a sun-path chart\n"
    "  --help             show this text and exit\n"
    "  --version          show the name and version and exit\n"
    "\n"
    "The zone is the longitude divided by 15 and truncated. Exit status: 0 done,\n"
    "2 a bad option or a division by zero, 74 a write error.\n"
    "More in the manual page heliotab-table(1).\n";

// A write to standard output that failed, with its errno.
struct WriteError {
  int code = 0;
};

void writeOut(std::string_view bytes) {
  if (!console::writeAll(STDOUT_FILENO, bytes)) {
    throw WriteError{errno};
  }
}

void writeError(std::string_view message) {
  std::string line = "heliotab-table: ";
  line += message;
  line += '\n';
  // Nothing is left to tell when standard error refuses it too.
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

void writeTables(const input::TableOptions& options, const present::TableFormat& format) {
  const control::RowRange range = control::rowRangeOf(options);
  std::string out;
  std::vector<present::DayTable> days;
  for (long index = 0; index < options.days; ++index) {
    present::DayTable day =
        control::buildDayTable(options.place, calendar::addDays(options.date, index), range);
    if (format.writeRun != nullptr) {
      days.push_back(std::move(day));
      continue;
    }
    format.writeDay(out, day, index, options.days);
    if (out.size() >= kFlushSize) {
      writeOut(out);
      out.clear();
    }
  }
  if (format.writeRun != nullptr) {
    format.writeRun(out, days);
  }
  writeOut(out);
}

int run(const std::vector<std::string_view>& words) {
  const std::vector<std::string_view> names = present::tableFormatNames();
  const input::TableOptionsResult parsed = input::parseTableOptions(words, names);
  if (!parsed.options) {
    writeError(parsed.error);
    return kUsageStatus;
  }
  const input::TableOptions& options = *parsed.options;
  try {
    if (options.help || options.version) {
      writeOut(options.help
                   ? std::string(kUsage)
                   : "heliotab-table " HELIOTAB_VERSION "\n" + std::string(control::kLicenceLines));
      return 0;
    }
    writeTables(options, *present::findTableFormat(options.format));
  } catch (const WriteError& error) {
    console::reportWriteError(error.code, "heliotab-table");
    return console::kWriteErrorStatus;
  } catch (const arithmetic::DivisionByZero&) {
    writeError("division by zero");
    return kFaultStatus;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // SIGPIPE keeps its action, as for heliotab: at its default a closed pipe ends the program
  // quietly, as it ends other filters; ignored, it is a write error like any other.
  try {
    return run(std::vector<std::string_view>(argv, argv + argc));
  } catch (const std::bad_alloc&) {
    writeError("not enough memory");
    return kFaultStatus;
  }
}

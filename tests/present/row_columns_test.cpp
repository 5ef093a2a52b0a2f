// The row columns' table against the manual page: each number's unit is the one its entry in
// COLUMNS states, so that a unit changed in one and not the other fails here.
#include "present/row_columns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace heliotab::present {
namespace {

// The text of the COLUMNS section's entry for `key`, from its ".B key" line to the next
// paragraph.
std::string manualEntry(const std::string& columns, std::string_view key) {
  const std::string opening = "\n.TP\n.B " + std::string(key) + "\n";
  const std::size_t start = columns.find(opening);
  if (start == std::string::npos) {
    return "";
  }
  const std::size_t from = start + opening.size();
  const std::size_t end = std::min(columns.find("\n.TP", from), columns.find("\n.PP", from));
  return columns.substr(from, end - from);
}

TEST(RowColumns, EachNumbersUnitIsTheOneTheManualPageStates) {
  std::ifstream file(HELIOTAB_TABLE_MANUAL);
  std::stringstream text;
  text << file.rdbuf();
  const std::string manual = text.str();
  const std::size_t section = manual.find("\n.SH COLUMNS");
  ASSERT_NE(section, std::string::npos);
  const std::string columns = manual.substr(section, manual.find("\n.SH ", section + 1) - section);
  for (const RowColumnField& field : rowColumns()) {
    const std::string entry = manualEntry(columns, field.key);
    ASSERT_FALSE(entry.empty()) << field.key;
    EXPECT_EQ(field.type == CellType::kNumber, !field.unit.empty()) << field.key;
    if (!field.unit.empty()) {
      EXPECT_NE(entry.find("in " + std::string(field.unit)), std::string::npos)
          << field.key << ": " << entry;
    }
  }
}

}  // namespace
}  // namespace heliotab::present

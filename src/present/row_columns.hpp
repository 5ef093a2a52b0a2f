// The row columns of the data formats, as one table: each column's key, its text format's head,
// its unit, the type of its cell, and which models give it. --columns chooses and orders them;
// every format writes the chosen ones, and the usage text and the errors quote the table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/sun_model.hpp"
#include "present/data_text.hpp"
#include "present/day_table.hpp"

namespace heliotab::present {

enum class RowColumn : int {
  kTime,
  kUtc,
  kSolarTime,
  kElevation,
  kApparentElevation,
  kAzimuth,
  kDeclination,
  kRightAscension,
  kEquationOfTime,
  kHourAngle,
  kZenith,
  kDistance,
};

// What a cell holds: a time (an ISO 8601 text in the data formats), a time of day, or a number.
enum class CellType { kTime, kTimeOfDay, kNumber };

struct RowColumnField {
  RowColumn column;
  std::string_view key;   // the column's name in --columns, the headers and json
  std::string_view head;  // the text format's head
  std::string_view unit;  // of a number, as the manual page states it ("in degrees")
  CellType type;
  std::size_t textWidth;  // the text format's cell, at the least; numbers are right-aligned
  int decimals;           // digits after the point; kAngleDecimals: the model's own
  bool (*givenBy)(const almanac::ModelInfo& model);
  double (*value)(const almanac::SunSight& sight);  // for the numbers
};

inline constexpr int kAngleDecimals = -1;

std::span<const RowColumnField> rowColumns();
const RowColumnField& rowColumnField(RowColumn column);

// The columns a format writes when none are chosen: the time (and UTC where `utc`), the solar
// time, the elevation, the apparent elevation where the model refracts, the azimuth.
std::vector<RowColumn> defaultColumns(const almanac::ModelInfo* model, bool utc);

struct ColumnChoice {
  std::vector<RowColumn> columns;
  std::string error;  // "--columns: expected ..., got 'distance'" when there are no columns
};

// The columns named in `names`, in their order, each one the model gives.
ColumnChoice chooseColumns(const std::vector<std::string>& names, const almanac::ModelInfo& model);

// The columns of a day: the chosen ones, or the format's default.
std::vector<RowColumn> columnsOf(const DayTable& day, bool utc);

// A row's cell in the data formats (tsv, csv, json): times in ISO 8601, numbers unquoted.
void appendDataCell(std::string& out, IsoTimes& times, const TableRow& row,
                    const RowColumnField& field, int angleDecimals);
// The text format's head line and row, the columns two blanks apart.
void appendTextHead(std::string& out, const std::vector<RowColumn>& columns);
void appendTextRow(std::string& out, const TableRow& row, const std::vector<RowColumn>& columns,
                   int angleDecimals);

}  // namespace heliotab::present

// The row columns' table, and the cells and heads every format writes from it.
#include "present/row_columns.hpp"

#include <iterator>

#include "input/table_options.hpp"
#include "text/iso_time.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::present {
namespace {

using almanac::ModelInfo;
using almanac::SunSight;

bool everyModel(const ModelInfo&) {
  return true;
}

// In the order of the default columns, then the model's other values.
constexpr RowColumnField kColumns[] = {
    {RowColumn::kTime, "time", "Time      Offset", "", CellType::kTime, 16, 0, everyModel, nullptr},
    {RowColumn::kUtc, "utc", "UTC", "", CellType::kTime, 8, 0, everyModel, nullptr},
    {RowColumn::kSolarTime, "solar_time", "Solar", "", CellType::kTimeOfDay, 8, 0, everyModel,
     nullptr},
    {RowColumn::kElevation, "elevation", "Elevation", "degrees", CellType::kNumber, 9,
     kAngleDecimals, everyModel, [](const SunSight& s) { return s.elevation; }},
    {RowColumn::kApparentElevation, "apparent_elevation", "Apparent", "degrees", CellType::kNumber,
     9, kAngleDecimals, [](const ModelInfo& m) { return m.refraction; },
     [](const SunSight& s) { return s.apparentElevation; }},
    {RowColumn::kAzimuth, "azimuth", "Azimuth", "degrees", CellType::kNumber, 8, kAngleDecimals,
     everyModel, [](const SunSight& s) { return s.azimuth; }},
    {RowColumn::kDeclination, "declination", "Declination", "degrees", CellType::kNumber, 11,
     kAngleDecimals, everyModel, [](const SunSight& s) { return s.declination; }},
    {RowColumn::kRightAscension, "right_ascension", "Right asc.", "degrees", CellType::kNumber, 10,
     kAngleDecimals, [](const ModelInfo& m) { return m.rightAscension; },
     [](const SunSight& s) { return s.rightAscension; }},
    {RowColumn::kEquationOfTime, "equation_of_time", "Eq. of time", "minutes", CellType::kNumber,
     11, kAngleDecimals, everyModel, [](const SunSight& s) { return s.equationOfTime; }},
    {RowColumn::kHourAngle, "hour_angle", "Hour angle", "degrees", CellType::kNumber, 10,
     kAngleDecimals, everyModel, [](const SunSight& s) { return s.hourAngle; }},
    {RowColumn::kZenith, "zenith", "Zenith", "degrees", CellType::kNumber, 8, kAngleDecimals,
     everyModel, [](const SunSight& s) { return s.zenith; }},
    {RowColumn::kDistance, "distance", "Distance", "astronomical units", CellType::kNumber, 10, 8,
     [](const ModelInfo& m) { return m.distance; }, [](const SunSight& s) { return s.distance; }},
};

// rowColumnField finds a column's row by its enumerator.
constexpr bool inEnumOrder() {
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    if (static_cast<std::size_t>(kColumns[i].column) != i) {
      return false;
    }
  }
  return true;
}
static_assert(inEnumOrder(), "the columns' table is in the order of RowColumn");

int decimalsOf(const RowColumnField& field, int angleDecimals) {
  return field.decimals == kAngleDecimals ? angleDecimals : field.decimals;
}

const RowColumnField* findColumn(std::string_view key) {
  for (const RowColumnField& field : kColumns) {
    if (field.key == key) {
      return &field;
    }
  }
  return nullptr;
}

// "time, utc, ... or distance": the keys of the columns `model` gives, or of all.
std::string keyList(const ModelInfo* model) {
  std::vector<std::string_view> keys;
  for (const RowColumnField& field : kColumns) {
    if (model == nullptr || field.givenBy(*model)) {
      keys.push_back(field.key);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    text += i == 0 ? "" : (i + 1 == keys.size() ? " or " : ", ");
    text += keys[i];
  }
  return text;
}

std::string columnsError(std::string_view expected, std::string_view name) {
  return "--columns: expected " + std::string(expected) + ", got '" + input::quotedText(name) + "'";
}

void pad(std::string& out, std::size_t written, std::size_t width) {
  if (written < width) {
    out.append(width - written, ' ');
  }
}

}  // namespace

std::span<const RowColumnField> rowColumns() {
  return kColumns;
}

const RowColumnField& rowColumnField(RowColumn column) {
  return kColumns[static_cast<std::size_t>(column)];
}

std::vector<RowColumn> defaultColumns(const ModelInfo* model, bool utc) {
  std::vector<RowColumn> columns{RowColumn::kTime};
  if (utc) {
    columns.push_back(RowColumn::kUtc);
  }
  columns.insert(columns.end(), {RowColumn::kSolarTime, RowColumn::kElevation});
  if (model != nullptr && model->refraction) {
    columns.push_back(RowColumn::kApparentElevation);
  }
  columns.push_back(RowColumn::kAzimuth);
  return columns;
}

ColumnChoice chooseColumns(const std::vector<std::string>& names, const ModelInfo& model) {
  ColumnChoice choice;
  for (const std::string& name : names) {
    const RowColumnField* field = findColumn(name);
    if (field == nullptr) {
      choice.error = columnsError("columns among " + keyList(nullptr), name);
    } else if (!field->givenBy(model)) {
      choice.error = columnsError(
          "a column the " + model.name + " model gives (" + keyList(&model) + ")", name);
    }
    if (!choice.error.empty()) {
      choice.columns.clear();
      return choice;
    }
    choice.columns.push_back(field->column);
  }
  return choice;
}

std::vector<RowColumn> columnsOf(const DayTable& day, bool utc) {
  return day.columns.empty() ? defaultColumns(day.model, utc) : day.columns;
}

void appendDataCell(std::string& out, IsoTimes& times, const TableRow& row,
                    const RowColumnField& field, int angleDecimals) {
  switch (field.column) {
    case RowColumn::kTime:
      times.appendTime(out, row.utc, row.offset);
      return;
    case RowColumn::kUtc:
      times.appendUtc(out, row.utc);
      return;
    case RowColumn::kSolarTime:
      appendSolarTime(out, row.sight.hourAngle);
      return;
    default:
      appendFixed(out, field.value(row.sight), decimalsOf(field, angleDecimals));
  }
}

void appendTextHead(std::string& out, const std::vector<RowColumn>& columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const RowColumnField& field = rowColumnField(columns[i]);
    out += i == 0 ? "" : "  ";
    const bool last = i + 1 == columns.size();
    if (field.type == CellType::kNumber) {
      pad(out, field.head.size(), field.textWidth);
      out += field.head;
    } else {
      out += field.head;
      if (!last) {
        pad(out, field.head.size(), field.textWidth);
      }
    }
  }
  out += '\n';
}

void appendTextRow(std::string& out, const TableRow& row, const std::vector<RowColumn>& columns,
                   int angleDecimals) {
  std::string cell;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const RowColumnField& field = rowColumnField(columns[i]);
    out += i == 0 ? "" : "  ";
    cell.clear();
    switch (field.column) {
      case RowColumn::kTime:
        appendClockTime(cell, row.utc, row.offset);
        cell += "  ";
        text::appendUtcOffset(cell, static_cast<int>(row.offset.count()));
        break;
      case RowColumn::kUtc:
        appendClockTime(cell, row.utc, std::chrono::seconds{0});
        break;
      case RowColumn::kSolarTime:
        appendSolarTime(cell, row.sight.hourAngle);
        break;
      default:
        appendFixed(cell, field.value(row.sight), decimalsOf(field, angleDecimals));
        pad(out, cell.size(), field.textWidth);
    }
    out += cell;
    if (field.type != CellType::kNumber && i + 1 < columns.size()) {
      pad(out, cell.size(), field.textWidth);
    }
  }
  out += '\n';
}

}  // namespace heliotab::present

// The one question both suns answer: where the sun stands at a moment (UTC), seen from a place.
// The 1987 sun of the interactive pages and the modern sun sit behind it; the table command,
// its events and its chart hold a SunModel and never ask which one it is.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace heliotab::almanac {

// A moment on the UTC time scale, to the second.
using UtcMoment = std::chrono::sys_seconds;

// Where the observer stands. East and north positive everywhere outside the 1987 formulas.
struct Place {
  double latitude = 0.0;   // degrees, -90..90, north positive
  double longitude = 0.0;  // degrees, -180..180, east positive
  double altitude = 0.0;   // metres above sea level
};

// The air that bends the sun's light at the horizon: a standard atmosphere by default.
struct Atmosphere {
  double pressureHpa = 1010.0;
  double temperatureC = 10.0;
};

// The sun at one moment from one place.
struct SunSight {
  double elevation = 0.0;          // degrees above the horizon, without refraction (airless)
  double apparentElevation = 0.0;  // with refraction; equal to `elevation` for a model without
  double azimuth = 0.0;            // degrees from north through east, 0 <= azimuth < 360
  double declination = 0.0;        // degrees, north positive
  double equationOfTime = 0.0;     // minutes, apparent minus mean solar time
  double hourAngle = 0.0;          // degrees, local, west positive (after noon), -180..180
  double zenith = 0.0;             // degrees from the zenith, 90 - apparentElevation
  // Given only by a model whose ModelInfo says so; 0 from the others.
  double rightAscension = 0.0;  // degrees, apparent, geocentric, 0 <= rightAscension < 360
  double distance = 0.0;        // astronomical units, the Earth to the Sun
};

// What a caller may say about a model without knowing which it is.
struct ModelInfo {
  std::string name;         // "modern" or "1987", as --model takes it
  std::string description;  // one sentence for a chart's caption or a header
  std::string accuracy;     // the measured accuracy, as the bench found it
  int angleDecimals = 4;    // the digits the data formats give its angles
  bool refraction = false;  // whether apparentElevation differs from elevation
  int firstYear = 1901;     // the years it serves
  int lastYear = 2099;
  // Which of the sight's model-given values it computes.
  bool rightAscension = false;
  bool distance = false;
  // What the table command may ask of it.
  bool takesSettings = true;          // --altitude, --pressure, --temperature and --delta-t
  bool searchesAngles = true;         // --angle: the crossings of any elevation
  bool writesPages = false;           // the page format, the interactive pages' rows
  std::string defaultZone = "place";  // the --tz it runs on when none is given
};

struct DaySpan;
struct DayEvents;

class SunModel {
 public:
  virtual ~SunModel() = default;
  // May throw a division by zero where the 1987 formulas divide by a computed zero.
  virtual SunSight sightAt(UtcMoment moment, const Place& place) const = 0;
  // The events of the civil date `day` spans, each found on this model's own sun, with the
  // crossings of each of `angles` (degrees, airless) for a model that searches for them.
  virtual DayEvents eventsOf(const DaySpan& day, const Place& place,
                             std::span<const double> angles) const = 0;
  virtual const ModelInfo& info() const = 0;
};

// The modern sun's settings: ΔT in seconds (TT - UT) when given, else from its polynomial fit.
struct ModelSettings {
  std::optional<double> deltaTSeconds;
  Atmosphere atmosphere;
};

// The sun of the interactive pages, its day count and formulas as they are.
std::unique_ptr<SunModel> make1987Model();

}  // namespace heliotab::almanac

// The skyline a chart draws over the sun's paths: the elevation of the horizon's buildings and
// hills by azimuth, read from a text file of azimuth/elevation pairs.
//
// The file: one pair a line, the azimuth first, then the elevation, in degrees, separated by
// blanks, tabs, commas or semicolons. `#` starts a comment to the end of its line; blank lines
// are ignored. Lines that begin with a letter are headings (a column header, the notes that
// horizon exports of PV tools put around their table) and are skipped before the first pair and
// after the last; between pairs they are an error. A pair line may carry further numbers after
// its two (such exports add the sun's solstice paths there): they are ignored.
//
// Azimuths count from north through east, 0 to 360. A file with any negative azimuth counts
// from south through west instead, -180 to 180 (0 south, 90 west, -90 east), as PV tools'
// horizon exports do; its azimuths are turned to count from north. Elevations lie from -90
// to 90.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace heliotab::chart {

struct HorizonPoint {
  double azimuth = 0.0;    // degrees from north through east, 0..360
  double elevation = 0.0;  // degrees above the horizontal
};

struct HorizonProfile {
  // At least one point, in increasing azimuth; points of one azimuth keep the file's order,
  // so that a building's edge can be given as a vertical step.
  std::vector<HorizonPoint> points;

  // The skyline's elevation at `azimuthDegrees` (any value: it wraps at 360), interpolated
  // linearly between the points on either side, across north where they lie on both sides of it.
  // At a step, the last point given at that azimuth. Without points, the flat horizon: 0.
  double elevationAt(double azimuthDegrees) const;
};

struct HorizonProfileResult {
  HorizonProfile profile;  // meaningful when error is empty
  // One line naming the file, the line and the value: "sky.txt: line 3: expected an elevation
  // from -90 to 90, got '95'"; empty when the file was read.
  std::string error;
};

// The profile in `text`, the contents of the file called `name` in errors.
HorizonProfileResult parseHorizonProfile(std::string_view text, const std::string& name);

// The profile in the file at `path` (errors name it as given).
HorizonProfileResult readHorizonProfile(const std::string& path);

}  // namespace heliotab::chart

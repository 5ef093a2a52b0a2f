// The committed zone grid on points chosen by hand, not drawn from the data it was made from:
// towns beside a boundary, islands with clocks of their own, and the open sea, whose nautical
// zones are named with the database's inverted sign.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "zones/zone_grid.hpp"

namespace heliotab::zones {
namespace {

std::string gridBytes() {
  std::ifstream in(HELIOTAB_ZONE_GRID, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read whole, or from its file a cell at a time, as the program reads it.
TEST(ZoneGrid, ZonesOfHeldOutPoints) {
  const std::optional<ZoneGrid> whole = ZoneGrid::parse(gridBytes());
  const std::optional<ZoneGrid> file = ZoneGrid::open(HELIOTAB_ZONE_GRID);
  ASSERT_TRUE(whole && file);
  struct Case {
    double latitude, longitude;
    const char* zone;  // empty: at sea
  };
  const Case cases[] = {
      {40.7440, -74.0324, "America/New_York"},      // Hoboken, across the river from Manhattan
      {42.3314, -83.0458, "America/Detroit"},       // Detroit, across the river from Windsor
      {42.3149, -83.0364, "America/Toronto"},       // Windsor
      {31.5, 159.0, ""},                            // the open Pacific
      {-31.5539, 159.0821, "Australia/Lord_Howe"},  // Lord Howe Island
      {27.7172, 85.3240, "Asia/Kathmandu"},
      {-13.8333, -171.7667, "Pacific/Apia"},
      {-14.2756, -170.7020, "Pacific/Pago_Pago"},  // American Samoa, a day behind Apia
      {46.2044, 6.1432, "Europe/Zurich"},          // Geneva
      {46.1950, 6.2350, "Europe/Paris"},           // Annemasse, beside it in France
      {51.4779, -0.0015, "Europe/London"},         // Greenwich
      {-54.8019, -68.3030, "America/Argentina/Ushuaia"},
      {0.0, -30.0, ""},
      {45.0, -150.0, ""},
      {-40.0, 100.0, ""},
  };
  for (const ZoneGrid* grid : {&*whole, &*file}) {
    for (const Case& c : cases) {
      EXPECT_EQ(grid->zoneAt(c.latitude, c.longitude), c.zone) << c.latitude << " " << c.longitude;
    }
  }
}

TEST(ZoneGrid, NauticalZonesOfTheLongitude) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "Etc/GMT"},      {7.4, "Etc/GMT"},       {7.6, "Etc/GMT-1"},
      {-7.6, "Etc/GMT+1"},   {-74.0, "Etc/GMT+5"},   {150.0, "Etc/GMT-10"},
      {180.0, "Etc/GMT-12"}, {-180.0, "Etc/GMT+12"}, {-172.4, "Etc/GMT+11"},
  };
  for (const auto& [longitude, zone] : cases) {
    EXPECT_EQ(nauticalZoneName(longitude), zone) << longitude;
  }
}

// A grid cut short or overwritten answers with no zone or some zone, never outside its bytes.
TEST(ZoneGrid, DamagedGridsStayInsideTheirBytes) {
  const std::string whole = gridBytes();
  EXPECT_FALSE(ZoneGrid::parse(""));
  EXPECT_FALSE(ZoneGrid::parse("heliotab zone grid 1\n9999\nnautical\n"));
  EXPECT_FALSE(ZoneGrid::parse("heliotab zone grid 1\n-1\n"));
  for (const std::size_t keep : {whole.size() / 2, whole.size() / 3, whole.size() - 1}) {
    std::string damaged = whole.substr(0, keep);
    for (std::size_t at = whole.size() / 5; at < damaged.size(); at += 997) {
      damaged[at] = static_cast<char>(0xff);
    }
    const std::optional<ZoneGrid> grid = ZoneGrid::parse(damaged);
    ASSERT_TRUE(grid);
    for (double lat = -80; lat <= 80; lat += 7.3) {
      for (double lon = -179; lon <= 179; lon += 11.1) {
        const std::string_view zone = grid->zoneAt(lat, lon);
        EXPECT_LT(zone.size(), 64u);
      }
    }
  }
}

}  // namespace
}  // namespace heliotab::zones

// Places by name against the committed gazetteer: the fold the file is sorted by, the query's
// parts, the largest place first, and the nearest spellings when nothing matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "places/gazetteer.hpp"
#include "places/place_search.hpp"
#include "places/places_file.hpp"

namespace heliotab::places {
namespace {

const Gazetteer& committed() {
  static const Gazetteer gazetteer = [] {
    LoadedGazetteer loaded = loadGazetteer({HELIOTAB_PLACES_DATA});
    EXPECT_TRUE(loaded.gazetteer) << loaded.error;
    return std::move(*loaded.gazetteer);
  }();
  return gazetteer;
}

std::string fileBytes() {
  std::ifstream file(HELIOTAB_PLACES_DATA, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(PlaceSearch, FoldingRemovesCaseAccentsAndPunctuationByTheFilesTable) {
  const struct {
    std::string_view name;
    std::string_view folded;
  } cases[] = {
      {"Reykjavík", "reykjavik"}, {"SÃO PAULO", "sao paulo"},
      {"München", "munchen"},     {"Łódź", "lodz"},
      {"Straße", "strasse"},      {"Winston-Salem", "winston salem"},
      {"St. John’s", "st johns"}, {"  New   York ", "new york"},
      {"Hà Nội", "ha noi"},       {"Ærøskøbing", "aeroskobing"},
      {"Москва", "Москва"},       {"bad \xff byte", "bad \xff byte"},
      {"cut \xc3", "cut \xc3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(foldName(c.name, committed().fold), c.folded) << c.name;
  }
}

// The tool sorts by its fold and the program searches by its own: if they ever disagree, a
// name lands out of order and the binary search misses it.
TEST(PlaceSearch, TheFileIsInTheOrderOfTheProgramsFold) {
  std::string previous;
  int stepsDown = 0;
  std::size_t names = 0;
  forEachName(committed(), [&](std::string_view name, std::int64_t) {
    std::string key = foldName(name, committed().fold);
    stepsDown += key < previous ? 1 : 0;
    previous = std::move(key);
    ++names;
  });
  EXPECT_GT(names, 200000u);
  EXPECT_EQ(stepsDown, 1) << "the places, then the other names, each in folded order";
}

// Every place once, as a lookup by its name finds it.
TEST(PlaceSearch, EveryPlaceCanBeWalkedWithItsRecord) {
  std::size_t count = 0;
  std::size_t zoneless = 0;
  Place london;
  forEachPlace(committed(), [&](const Place& place) {
    EXPECT_EQ(place.number, count);
    ++count;
    zoneless += place.zone.empty() ? 1 : 0;
    if (place.name == "London" && place.population > london.population) {
      london = place;
    }
  });
  EXPECT_EQ(count, 135233u);
  EXPECT_EQ(zoneless, 0u);
  EXPECT_NEAR(london.latitude, 51.5085, 1e-9);
  EXPECT_EQ(london.zone, "Europe/London");
  const std::vector<Place> named = placesNamed(committed(), "london");
  EXPECT_TRUE(std::any_of(named.begin(), named.end(),
                          [&](const Place& p) { return p.number == london.number; }));
}

TEST(PlaceSearch, QueriesSplitAtCommas) {
  const auto query = [](std::string_view text) { return parsePlaceQuery(text); };
  const auto one = query(" Portland ");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->city, "Portland");
  EXPECT_TRUE(one->country.empty() && one->region.empty());
  const auto two = query("Portland,ME");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->country, "ME");
  EXPECT_TRUE(two->regionOrCountry);
  const auto three = query("Portland, OR , US");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->region, "OR");
  EXPECT_EQ(three->country, "US");
  EXPECT_FALSE(three->regionOrCountry);
  for (std::string_view bad : {"", "  ", ", US", "Paris,", "a, b, c, d", "Paris,,FR"}) {
    EXPECT_FALSE(query(bad)) << bad;
  }
}

// Held out from the code: each answer checked by hand against GeoNames' dump.
TEST(PlaceSearch, TheLargestMatchWinsWithRegionsCountriesAndOtherNames) {
  const struct {
    std::string_view query;
    std::string_view label;
    std::string_view zone;
  } cases[] = {
      {"Reykjavik", "Reykjavík, 39, IS", "Atlantic/Reykjavik"},
      {"sao paulo", "São Paulo, 27, BR", "America/Sao_Paulo"},
      {"Portland", "Portland, OR, US", "America/Los_Angeles"},
      {"Portland, ME, US", "Portland, ME, US", "America/New_York"},
      {"Portland, ME", "Portland, ME, US", "America/New_York"},  // no Portland in Montenegro
      {"portland, maine, united states", "Portland, ME, US", "America/New_York"},
      {"London", "London, ENG, GB", "Europe/London"},
      {"London, CA", "London, ON, CA", "America/Toronto"},
      {"London, Ontario, Canada", "London, ON, CA", "America/Toronto"},
      {"London, KY, US", "London, KY, US", "America/New_York"},
      {"London, United Kingdom", "London, ENG, GB", "Europe/London"},
      {"Munich", "Munich, 02, DE", "Europe/Berlin"},
      {"München", "Munich, 02, DE", "Europe/Berlin"},
      {"Moskva", "Moscow, 48, RU", "Europe/Moscow"},
      {"Lisboa, Portugal", "Lisbon, 14, PT", "Europe/Lisbon"},
      {"Zurich", "Zürich, ZH, CH", "Europe/Zurich"},
      {"Krakow", "Kraków, 77, PL", "Europe/Warsaw"},
      {"Cordoba", "Córdoba, 05, AR", "America/Argentina/Cordoba"},
      {"Cordoba, Spain", "Córdoba, 51, ES", "Europe/Madrid"},
      {"Paris, Texas", "Paris, TX, US", "America/Chicago"},
      {"Sydney, Nova Scotia", "Sydney, NS, CA", "America/Glace_Bay"},
      {"Sydney, NSW, AU", "Sydney, NSW, AU", "Australia/Sydney"},
      {"Springfield, Illinois", "Springfield, IL, US", "America/Chicago"},
      {"Edinburgh, Scotland", "Edinburgh, SCT, GB", "Europe/London"},
      {"Ushuaia, AR", "Ushuaia, 23, AR", "America/Argentina/Ushuaia"},
  };
  for (const auto& c : cases) {
    const auto query = parsePlaceQuery(c.query);
    ASSERT_TRUE(query) << c.query;
    const PlaceSearch search = findPlaces(committed(), *query);
    ASSERT_FALSE(search.candidates.empty()) << c.query;
    EXPECT_EQ(placeLabel(committed(), search.candidates.front()), c.label) << c.query;
    EXPECT_EQ(search.candidates.front().zone, c.zone) << c.query;
  }
}

TEST(PlaceSearch, CandidatesComeLargestFirstWithTheirNumbers) {
  const PlaceSearch search = findPlaces(committed(), *parsePlaceQuery("Springfield"));
  ASSERT_GT(search.candidates.size(), 10u);
  for (std::size_t i = 1; i < search.candidates.size(); ++i) {
    EXPECT_GE(search.candidates[i - 1].population, search.candidates[i].population) << i;
  }
  const Place& first = search.candidates.front();
  EXPECT_EQ(placeLabel(committed(), first), "Springfield, MO, US");
  EXPECT_NEAR(first.latitude, 37.2153, 1e-9);
  EXPECT_NEAR(first.longitude, -93.2982, 1e-9);
  EXPECT_EQ(first.population, 166810);
  EXPECT_EQ(first.elevation, 396);
}

TEST(PlaceSearch, NoMatchGivesTheNearestSpellingsOrThePlacesOfThatName) {
  const PlaceSearch misspelt = findPlaces(committed(), *parsePlaceQuery("Lndon"));
  EXPECT_TRUE(misspelt.candidates.empty());
  EXPECT_FALSE(misspelt.nameKnown);
  ASSERT_FALSE(misspelt.nearest.empty());
  EXPECT_EQ(misspelt.nearest.front(), "London");

  const PlaceSearch accents = findPlaces(committed(), *parsePlaceQuery("Reykjavijk"));
  ASSERT_FALSE(accents.nearest.empty());
  EXPECT_EQ(accents.nearest.front(), "Reykjavík");

  const PlaceSearch nothing = findPlaces(committed(), *parsePlaceQuery("Qxzqxzqxz"));
  EXPECT_TRUE(nothing.candidates.empty());
  EXPECT_TRUE(nothing.nearest.empty());

  const PlaceSearch elsewhere = findPlaces(committed(), *parsePlaceQuery("Portland, Narnia"));
  EXPECT_TRUE(elsewhere.candidates.empty());
  EXPECT_TRUE(elsewhere.nameKnown);
  ASSERT_FALSE(elsewhere.nearest.empty());
  EXPECT_EQ(elsewhere.nearest.front(), "Portland, OR, US");
}

TEST(PlaceSearch, ADamagedFileIsAnErrorOrFindsLessButNeverReadsOutside) {
  const std::string bytes = fileBytes();
  ASSERT_GT(bytes.size(), 100000u);
  EXPECT_FALSE(readGazetteer(memoryReader(bytes.substr(0, 5000))).gazetteer);
  EXPECT_EQ(readGazetteer(memoryReader("not places")).error, "not a places file");
  // The places cut off in the middle: the tables read, a search stops where the bytes end.
  std::string cut = bytes;
  for (std::size_t i = bytes.size() / 2; i < bytes.size(); i += 7) {
    cut[i] = static_cast<char>(0xff);
  }
  const GazetteerResult damaged = readGazetteer(memoryReader(cut));
  if (damaged.gazetteer) {
    for (std::string_view name : {"London", "Zürich", "Yokohama"}) {
      placesNamed(*damaged.gazetteer, foldName(name, damaged.gazetteer->fold));
    }
  }
}

TEST(PlaceSearch, TheFileIsLookedForBesideTheProgramThenInItsPrefix) {
  EXPECT_EQ(
      placesFilePaths("/usr/bin/heliotab-table", "/usr/share/heliotab"),
      (std::vector<std::string>{"/usr/bin/places.dat", "/usr/bin/../share/heliotab/places.dat",
                                "/usr/share/heliotab/places.dat"}));
  EXPECT_EQ(placesFilePaths("heliotab-table", "/usr/local/share/heliotab"),
            (std::vector<std::string>{"/usr/local/share/heliotab/places.dat"}));
  const LoadedGazetteer missing = loadGazetteer({"/nonexistent/places.dat"});
  EXPECT_FALSE(missing.gazetteer);
  EXPECT_EQ(missing.error, "the places file cannot be read (looked for /nonexistent/places.dat)");
}

}  // namespace
}  // namespace heliotab::places

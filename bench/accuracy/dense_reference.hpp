// The bench's dense measure of both suns: bench/accuracy/reference_dense.tsv (astronomy-engine,
// one ΔT for every moment, made by tools/reference/make_dense_fixture.mjs) over every year the
// modern sun takes, and the modern sun's events beside the solar position algorithm's own
// crossings, found on its full evaluation.
#pragma once

#include <string>
#include <vector>

namespace accuracy {

// The level of an --angle kind of a reference ("angle_rising:10"); none for the table's kinds.
std::vector<double> anglesOfKind(const std::string& kind);

// A reference's kind as the event table names it: the dense reference calls the transit "noon".
std::string tableKindOf(const std::string& kind);

// Prints the Markdown tables on standard output; throws std::runtime_error when the file
// cannot be read.
void printDenseReport(const std::string& path);

// The day events of a reference file (the tests' or the dense one) by kind and band of
// latitude, against it and against the full algorithm's crossings.
void printEventsByLatitude(const std::string& path);

}  // namespace accuracy

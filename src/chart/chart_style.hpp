// The charts' colours, in one style sheet with a light and a dark scheme chosen by the reader's
// preference, and the classes that tell the lines apart by their shape as well: date lines are
// thin and solid, hour lines dashed, the marked day's path thick, and each path of a chart of
// several dates has its own colour and dash pattern.
#pragma once

#include <cstddef>
#include <string>

namespace heliotab::chart {

// The <style> element.
std::string styleSheet();

// The class of path number `index` on a chart of several dates: "path-0" to "path-6".
std::string pathClass(std::size_t index);

}  // namespace heliotab::chart

// Bringing a decimal hour into the day, by whole days.
#pragma once

namespace heliotab::arithmetic {

// Brings a decimal hour into 0..24 by whole days, repeatedly (exactly 0 and exactly 24 stay as
// they are); returns the days it moved on: +1 for each 24 taken off, -1 for each 24 added.
int wrapIntoDay(double& hour);

}  // namespace heliotab::arithmetic

// A page of the walk for a fixed day and place, worked out and dropped, to bring the code and
// tables the sun's arithmetic runs through into memory before a run needs them.
#pragma once

namespace heliotab::ephemeris {

// Walks to the end of one page (21 June 1987, 40 N 75 W, from 8:00) and drops its rows. The
// math library's code and tables are mapped into the process only when first read: run while
// the title plays, this takes those page faults there, not in the pause between the last answer
// and the first page. Pure: the walk's results go nowhere.
void rehearseWalk();

}  // namespace heliotab::ephemeris

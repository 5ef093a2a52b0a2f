// The one exception that ends a run: it unwinds to the entry point carrying the exit status,
// so that a single owner gives the terminal back on every way out.
#pragma once

namespace heliotab::console {

struct ProgramExit {
  int status = 0;
  // A signal to end by once the terminal is restored (SIGINT for a typed Ctrl-C), or 0.
  int signal = 0;
};

}  // namespace heliotab::console

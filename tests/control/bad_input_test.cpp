// Bad input at scale: a ten-megabyte line, a hundred thousand garbage lines, NUL bytes, invalid
// UTF-8 and every control code, at the prompts and at the continue question. Each run must end
// with its status, write only clean plain text and, as the built program, keep its memory small.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console/plain_display.hpp"
#include "support/memory_console.hpp"
#include "support/plain_text.hpp"

extern char** environ;

namespace heliotab {
namespace {

using testing::faultOfPlainText;
using testing::runProgram;

const std::vector<std::string_view> kNoSwitches = {"heliotab"};
const std::vector<std::string_view> kAllSwitches = {"heliotab", "/d21",      "/m6",
                                                    "/y87",     "/n40.0000", "/w75.0000"};
const char kValidAnswers[] = "21\n6\n87\n40\n75\n";

constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;
constexpr int kGarbageLines = 100000;

// Garbage that holds no digit, so that no integer question is ever answered, no line end or
// Ctrl-Z, so that the caller decides where lines end, and no editing key (^H, ^U, ^W, DEL), so
// that what a line holds stays in it: a fixed random text of 64 KiB, taken piece by piece.
const std::string& garbage() {
  static const std::string text = [] {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    while (bytes.size() < 64 * 1024) {
      const int b = byte(random);
      const bool editing = b == 8 || b == 21 || b == 23 || b == 127;
      if ((b < '0' || b > '9') && b != '\n' && b != 26 && !editing) {
        bytes.push_back(static_cast<char>(b));
      }
    }
    return bytes;
  }();
  return text;
}

// The `index`th piece of garbage, 0 to 80 bytes long.
std::string_view garbagePiece(int index) {
  const std::size_t start = static_cast<std::size_t>(index) * 7919 % (garbage().size() - 80);
  return std::string_view(garbage()).substr(start, static_cast<std::size_t>(index) * 31 % 81);
}

// The day question met with a ten-megabyte line of garbage, then the end of input.
std::string hugeLineAtTheDayQuestion() {
  std::string input = "x";
  while (input.size() < kTenMegabytes) {
    input += garbage();
  }
  return input + "\n";
}

// "y" and ten megabytes of blanks and tabs at the continue question, then "n" on the next line.
std::string hugeLineAtTheContinueQuestion() {
  std::string input = "y";
  input.resize(kTenMegabytes, ' ');
  for (std::size_t i = 1; i < input.size(); i += 7) {
    input[i] = '\t';
  }
  return input + "\nn\n";
}

std::string garbageLinesAtTheDayQuestion() {
  std::string input;
  for (int i = 0; i < kGarbageLines; ++i) {
    // A line that begins with a blank and a minus sign still holds no number.
    input += i % 3 == 0 ? " -" : "";
    input += garbagePiece(i);
    input += i % 2 ? "\r\n" : "\n";
  }
  return input;
}

// Lines the continue question reads as no answer at all: empty, a lone carriage return, or
// anything after a NUL, which ends the text of the line.
std::string emptyAnswersAtTheContinueQuestion() {
  std::string input;
  for (int i = 0; i < kGarbageLines; ++i) {
    switch (i % 3) {
      case 0:
        input += "\n";
        break;
      case 1:
        input += "\r\n";
        break;
      default:
        input += '\0';
        input += garbagePiece(i);
        input += "\n";
        break;
    }
  }
  return input;
}

// NUL bytes inside and after answers: the text of a line ends at its first NUL.
std::string nulBytesInEveryAnswer() {
  const std::string nul(1, '\0');
  return nul + "\n" + "21" + nul + "5\n" + nul + nul + "\n6" + nul + "\n87" + nul + "x\n40" + nul +
         "\n75" + nul + nul + "\n" + nul + "y\n" + "y" + nul + "\n" + "n" + nul + "\n";
}

// Malformed UTF-8 of every kind at every question: lone continuation bytes, overlong forms,
// surrogates, bytes that never begin a sequence, sequences cut short.
std::string invalidUtf8InEveryAnswer() {
  const std::vector<std::string> malformed = {
      "\x80",         "\xbf\xbf",     "\xc0\xaf",     "\xc1\xbf",         "\xe0\x80\xaf",
      "\xed\xa0\x80", "\xed\xbf\xbf", "\xf4\x90\x80", "\xf8\x88\x80\x80", "\xfe\xff",
      "\xc3",         "\xe2\x82",     "\xf0\x9f\x98", "\xc3\x28",         "\x9b\x33\x31m"};
  std::string input;
  for (int round = 0; round < 100; ++round) {
    for (const std::string& text : malformed) {
      input += text + "\n";
    }
  }
  input += "21\n6\n87\n";
  // The latitude and longitude read garbage as 0; each continue answer goes on.
  for (const std::string& text : malformed) {
    input += text + "\n";
  }
  return input + "n\n";
}

std::vector<char> controlCodes() {
  std::vector<char> codes;
  for (int c = 0; c < 32; ++c) {
    codes.push_back(static_cast<char>(c));
  }
  codes.push_back(static_cast<char>(127));
  return codes;
}

// Every control code inside answers to the day question, then valid answers, then every code
// as a continue answer. Ctrl-Z ends a line and, before any character, ends the input: it comes
// last.
std::string controlCodesInEveryAnswer() {
  std::string input;
  for (char c : controlCodes()) {
    input += std::string("x") + c + "y" + c + "\n";
  }
  input += kValidAnswers;
  for (char c : controlCodes()) {
    if (c != 26) {
      input += std::string(1, c) + "\n";
    }
  }
  return input + "\x1a";
}

struct BadInput {
  const char* name;
  const std::vector<std::string_view>& words;
  std::string (*input)();
  int status;
};

// Status 1: the input ended before the date was given.
const BadInput kBadInputs[] = {
    {"ten-megabyte line at the day question", kNoSwitches, hugeLineAtTheDayQuestion, 1},
    {"ten-megabyte line at the continue question", kAllSwitches, hugeLineAtTheContinueQuestion, 0},
    {"100,000 garbage lines at the day question", kNoSwitches, garbageLinesAtTheDayQuestion, 1},
    {"100,000 empty answers at the continue question", kAllSwitches,
     emptyAnswersAtTheContinueQuestion, 0},
    {"NUL bytes in every answer", kNoSwitches, nulBytesInEveryAnswer, 0},
    {"invalid UTF-8 in every answer", kNoSwitches, invalidUtf8InEveryAnswer, 0},
    {"every control code in every answer", kNoSwitches, controlCodesInEveryAnswer, 0},
};

TEST(BadInput, RunsInMemoryEndWithTheirStatusAndCleanPlainText) {
  for (const BadInput& bad : kBadInputs) {
    SCOPED_TRACE(bad.name);
    const std::string input = bad.input();
    const auto result = runProgram(bad.words, input);
    EXPECT_EQ(result.end.status, bad.status);
    EXPECT_EQ(result.end.signal, 0);
    EXPECT_EQ(result.memory->bytes.consumed(), input.size()) << "the input was not read to its end";
    for (const std::string& dump : result.memory->display.dumps) {
      EXPECT_EQ(faultOfPlainText(dump, true), "");
    }
    const console::Screen& screen = result.memory->console.screen();
    EXPECT_EQ(faultOfPlainText(console::plainDump(screen, true), true), "");
    EXPECT_EQ(faultOfPlainText(console::plainDump(screen, false), false), "");
  }
}

// The built program, which lives next to the tests' own build folder.
std::string programPath() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    return "";
  }
  std::string path(self, static_cast<std::size_t>(n));
  path = path.substr(0, path.rfind('/'));
  path = path.substr(0, path.rfind('/')) + "/src/heliotab";
  return access(path.c_str(), X_OK) == 0 ? path : "";
}

// A file that is removed when the test is done with it.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) : length(bytes.size()) {
    path = ::testing::TempDir() + "heliotab_bad_input_XXXXXX";
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0) << "cannot create " << path;
    if (fd >= 0) {
      close(fd);
      std::ofstream(path, std::ios::binary) << bytes;
    }
  }
  ~TempFile() { unlink(path.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& name() const { return path; }
  std::size_t size() const { return length; }

 private:
  std::string path;
  std::size_t length;
};

struct ProgramRun {
  int status = -1;
  long peakRssKib = 0;
  std::string output;
};

// Runs the program in the given locale with standard input from a file and standard output
// into one, and measures its peak resident memory. The child is forked rather than spawned:
// a child sharing this process's memory until exec would be charged with this process's peak.
ProgramRun runBinary(const std::string& program, const std::vector<std::string_view>& words,
                     const TempFile& input, const char* locale) {
  const TempFile output("");
  std::vector<std::string> argText(words.begin(), words.end());
  argText[0] = program;
  std::vector<char*> argv;
  for (std::string& word : argText) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  // The locale decides between UTF-8 and ASCII glyphs; the sanitizers' options pass through.
  std::vector<std::string> envText = {std::string("LC_ALL=") + locale};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.find("SAN_OPTIONS=") != std::string_view::npos) {
      envText.emplace_back(entry);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : envText) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  ProgramRun run;
  // The child starts out charged with this process's resident memory: give the heap's free
  // memory (the large inputs already written) back to the system first.
  malloc_trim(0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.name().c_str(), O_RDONLY);
    const int out = open(output.name().c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) {
      _exit(126);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  EXPECT_GT(pid, 0) << "cannot start " << program;
  if (pid > 0) {
    int waitStatus = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &waitStatus, 0, &usage), pid);
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    run.peakRssKib = usage.ru_maxrss;
  }
  std::ifstream out(output.name(), std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  return run;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The program needs a few megabytes whatever it is fed.
constexpr long kMaxPeakRssKib = 16 * 1024;
// Bad input may cost no more than a plain run and the allocator's slack: far less than a copy
// of the ten-megabyte line.
constexpr long kMaxExtraRssKib = 4 * 1024;
constexpr std::size_t kLargeInput = 1024 * 1024;

TEST(BadInput, TheProgramEndsWithItsStatusInBoundedMemoryAndWritesCleanText) {
  const std::string program = programPath();
  if (program.empty()) {
    GTEST_SKIP() << "the built program is not next to the tests (expected ../src/heliotab)";
  }
  const TempFile answers("n\n");
  const ProgramRun plain = runBinary(program, kAllSwitches, answers, "C");
  ASSERT_EQ(plain.status, 0);
  for (const BadInput& bad : kBadInputs) {
    const TempFile input(bad.input());
    // The large inputs are about scale; what they hold is met in both locales by the small.
    const std::vector<const char*> locales = {"C.UTF-8", "C"};
    const std::size_t localeCount = input.size() > kLargeInput ? 1 : locales.size();
    for (std::size_t l = 0; l < localeCount; ++l) {
      const char* locale = locales[l];
      SCOPED_TRACE(std::string(bad.name) + ", LC_ALL=" + locale);
      const ProgramRun run = runBinary(program, bad.words, input, locale);
      EXPECT_EQ(run.status, bad.status);
      EXPECT_EQ(faultOfPlainText(run.output, std::string_view(locale) != "C"), "");
      // The sanitizers' shadow memory and quarantine make the peak meaningless there.
      if (!kAddressSanitizer) {
        EXPECT_LT(run.peakRssKib, kMaxPeakRssKib);
        EXPECT_LT(run.peakRssKib, plain.peakRssKib + kMaxExtraRssKib);
      }
    }
  }
}

}  // namespace
}  // namespace heliotab

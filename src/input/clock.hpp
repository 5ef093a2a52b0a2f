// The system clock as the program reads it: local time of day and date. Passed in, so tests
// can fix it.
#pragma once

namespace heliotab::input {

struct ClockReading {
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  int day = 1;      // 1..31
  int month = 1;    // 1..12
  int year = 1987;  // full year
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading now() const = 0;
};

// Local time as the system keeps it (TZ applies).
class SystemClock : public Clock {
 public:
  ClockReading now() const override;
};

// Always the same reading.
class FixedClock : public Clock {
 public:
  explicit FixedClock(ClockReading reading) : reading(reading) {}
  ClockReading now() const override { return reading; }

 private:
  ClockReading reading;
};

}  // namespace heliotab::input

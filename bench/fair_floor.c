/* Bench tool: the fair floor of a reaction on a terminal. Run on a pseudo-terminal as its
 * standard input and output, it takes the terminal as the program does (raw, no echo, no output
 * processing), then answers each key with one write() of the reply it was given for it: the
 * least any program can do that reads the same key bytes from the same kind of terminal and
 * sends the same bytes back.
 *
 * usage: fair_floor ORDERS ACKNOWLEDGEMENTS   (descriptor numbers: the bench's orders come in
 *        on the first, the tool's acknowledgements go out on the second)
 *
 * An order is the key's length and the reply's length, each 4 bytes in the machine's order,
 * then the key's bytes and the reply's bytes. Once an order is read, one byte is written to
 * the second descriptor, and the tool waits in poll() for the key on the terminal. The key it reads must
 * be the key of the order. It ends with status 0 at the end of the orders, 1 when something
 * fails and 2 when a key other than the order's arrives. */
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

/* Reads exactly `size` bytes; 0 at the end of the orders before any of them. */
static int readAll(int fd, void *into, size_t size) {
  char *at = into;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, at + done, size - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return done == 0 && n == 0 ? 0 : -1;
    }
    done += (size_t)n;
  }
  return 1;
}

static int takeTerminal(void) {
  struct termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) {
    return -1;
  }
  modes.c_lflag &= ~(tcflag_t)(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_iflag &= ~(tcflag_t)(IXON | ICRNL);
  modes.c_oflag &= ~(tcflag_t)OPOST;
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  return tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

/* Waits for `size` key bytes on the terminal and checks them against `key`. */
static int readKey(const char *key, size_t size) {
  char got[256];
  size_t done = 0;
  while (done < size) {
    struct pollfd wait = {STDIN_FILENO, POLLIN, 0};
    if (poll(&wait, 1, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return -1;
    }
    const ssize_t n = read(STDIN_FILENO, got + done, sizeof got - done);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (n < 0) {
      return -1;
    }
    done += (size_t)n;
  }
  return done == size && memcmp(got, key, size) == 0 ? 1 : 0;
}

static int writeAll(const char *bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(STDOUT_FILENO, bytes + done, size - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return -1;
    }
    done += (size_t)n;
  }
  return 0;
}

int main(int argc, char **argv) {
  if (argc != 3 || takeTerminal() != 0) {
    return 1;
  }
  const int orders = atoi(argv[1]);
  const int acknowledgements = atoi(argv[2]);
  for (;;) {
    uint32_t lengths[2];
    const int got = readAll(orders, lengths, sizeof lengths);
    if (got == 0) {
      return 0;
    }
    if (got < 0 || lengths[0] == 0 || lengths[0] > 256) {
      return 1;
    }
    char key[256];
    char *reply = malloc(lengths[1] + 1u);
    if (reply == NULL || readAll(orders, key, lengths[0]) != 1 ||
        (lengths[1] > 0 && readAll(orders, reply, lengths[1]) != 1) ||
        write(acknowledgements, "", 1) != 1) {
      return 1;
    }
    const int keyRead = readKey(key, lengths[0]);
    if (keyRead < 0) {
      return 1;
    }
    if (keyRead == 0) {
      return 2;
    }
    if (writeAll(reply, lengths[1]) != 0) {
      return 1;
    }
    free(reply);
  }
}

/* The floor that mcrecipe is measured against: the least program that makes the system calls of
 * the typical request and writes its bytes, with nothing parsed. Like the tool, it writes a new
 * recipe into an unnamed file beside it and names that as the recipe file once it is whole:
 *
 *   mcrecipe --dir out --create shaped_crafting minecraft:diamond_sword 1 \
 *            minecraft:diamond[0,1] minecraft:stick[4,7]
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const char echo[] = "map[minecraft:diamond:[0 1] minecraft:stick:[4 7]]\n";
static const char document[] =
    "{\n"
    "    \"type\": \"minecraft:crafting_shaped\",\n"
    "    \"pattern\": [\n"
    "        \"## \",\n"
    "        \" A \",\n"
    "        \" A \"\n"
    "    ],\n"
    "    \"key\": {\n"
    "        \"#\": {\n"
    "            \"item\": \"minecraft:diamond\"\n"
    "        },\n"
    "        \"A\": {\n"
    "            \"item\": \"minecraft:stick\"\n"
    "        }\n"
    "    },\n"
    "    \"result\": {\n"
    "        \"id\": \"minecraft:diamond_sword\",\n"
    "        \"count\": 1\n"
    "    }\n"
    "}\n";

/* Appends the decimal digits of a non-negative `n` at `end`; returns the new end. */
static char* digits(char* end, long n) {
  char reversed[20];
  int count = 0;
  do reversed[count++] = (char)('0' + n % 10);
  while ((n /= 10) != 0);
  while (count > 0) *end++ = reversed[--count];
  return end;
}

int main(void) {
  struct stat status;
  if (stat("out", &status) != 0) mkdir("out", 0755);
  if (chdir("out") != 0) _exit(1);
  if (write(STDOUT_FILENO, echo, sizeof echo - 1) < 0) _exit(1);
  int existing = open("diamond_sword.json", O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (existing >= 0) _exit(1);
  int fd = open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) _exit(1);
  if (write(fd, document, sizeof document - 1) < 0) _exit(1);
  char self[40] = "/proc/self/fd/";
  *digits(self + 14, fd) = '\0';
  if (linkat(AT_FDCWD, self, AT_FDCWD, "diamond_sword.json", AT_SYMLINK_FOLLOW) != 0) _exit(1);
  if (close(fd) != 0) _exit(1);
  _exit(0);
}

/* The floor that mcrecipe is measured against: the least program that makes the system calls of
 * the typical request and writes its bytes, with nothing parsed:
 *
 *   mcrecipe --dir out --create shaped_crafting minecraft:diamond_sword 1 \
 *            minecraft:diamond[0,1] minecraft:stick[4,7]
 */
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

int main(void) {
  struct stat status;
  if (stat("out", &status) != 0) mkdir("out", 0755);
  if (chdir("out") != 0) _exit(1);
  if (write(STDOUT_FILENO, echo, sizeof echo - 1) < 0) _exit(1);
  int fd = open("diamond_sword.json", O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) _exit(1);
  if (write(fd, document, sizeof document - 1) < 0) _exit(1);
  close(fd);
  _exit(0);
}

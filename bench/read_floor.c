/* The floor that `mcrecipe --check PACK` is measured against: the least program that lists a
 * pack's recipe folders (data/<namespace>/recipe and recipes, every folder beneath them) and reads
 * every .json file there whole, parsing nothing, then prints one line.
 *
 *   read_floor PACK
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char buffer[1 << 16];
static long files;

static void read_file(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
  ++files;
}

static int is_json(const char* name) {
  const size_t length = strlen(name);
  return length > 5 && strcmp(name + length - 5, ".json") == 0;
}

/* Every .json file beneath `path`, folders followed as the walk meets them. */
static void walk(const char* path) {
  DIR* folder = opendir(path);
  if (folder == NULL) return;
  struct dirent* entry;
  while ((entry = readdir(folder)) != NULL) {
    if (entry->d_name[0] == '.') continue;
    char inner[4096];
    snprintf(inner, sizeof inner, "%s/%s", path, entry->d_name);
    if (entry->d_type == DT_DIR) {
      walk(inner);
    } else if (entry->d_type == DT_REG && is_json(entry->d_name)) {
      read_file(inner);
    }
  }
  closedir(folder);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  char data[4096];
  snprintf(data, sizeof data, "%s/data", argv[1]);
  DIR* spaces = opendir(data);
  if (spaces == NULL) return 1;
  struct dirent* space;
  while ((space = readdir(spaces)) != NULL) {
    if (space->d_name[0] == '.') continue;
    for (int i = 0; i < 2; ++i) {
      char folder[4096];
      snprintf(folder, sizeof folder, "%s/%s/%s", data, space->d_name,
               i == 0 ? "recipe" : "recipes");
      walk(folder);
    }
  }
  closedir(spaces);
  printf("%ld files\n", files);
  return 0;
}

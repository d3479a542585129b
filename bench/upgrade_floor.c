/* The floor of --upgrade: for each line "FROM<TAB>TO" of a list, reads FROM whole, writes its bytes
   to the new file TO and removes FROM, with no parsing at all. The folders of TO exist already. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[1 << 20];

static int Carry(const char* from, const char* to) {
  int in = open(from, O_RDONLY);
  if (in < 0) return -1;
  ssize_t size = 0, got;
  while ((got = read(in, buffer + size, sizeof buffer - (size_t)size)) > 0) size += got;
  close(in);
  int out = open(to, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (out < 0) return -1;
  if (write(out, buffer, (size_t)size) != size) return -1;
  if (close(out) != 0) return -1;
  return unlink(from);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* list = fopen(argv[1], "r");
  if (!list) return 2;
  char line[8192];
  while (fgets(line, sizeof line, list)) {
    line[strcspn(line, "\n")] = '\0';
    char* tab = strchr(line, '\t');
    if (!tab) return 2;
    *tab = '\0';
    if (Carry(line, tab + 1) != 0) {
      perror(line);
      return 1;
    }
  }
  return 0;
}

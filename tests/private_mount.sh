# Sourced by the tests that mount their own file systems: runs the calling script again, as
# `SCRIPT --inside DISK TOOL...`, in a private mount namespace so that nothing outside the test sees
# what it mounts on the empty folder DISK. Mounting needs root: skips (77) otherwise.
# Usage: run_in_private_mount SCRIPT TOOL [RUNNER]
run_in_private_mount() {
  local script=$1
  shift
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: mounting a small file system needs root"
    exit 77
  fi
  if ! unshare -m --propagation private true 2>/dev/null; then
    echo "skipped: no private mount namespace can be made here"
    exit 77
  fi
  local tool=("$(realpath "$1")")
  [ $# -ge 2 ] && tool=("$(command -v "$2")" "${tool[0]}")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir "$scratch/disk"
  unshare -m --propagation private bash "$script" --inside "$scratch/disk" "${tool[@]}"
}

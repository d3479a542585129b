// Test-only, for the ARM builds under qemu-user: whether the processor that runs this program is
// the model named, so that the tests cannot run on qemu's default processor, which has
// instructions that the users' boards lack, while they claim the plainest one. A 64-bit ARM
// program reads the processor's own number (MIDR_EL1, which Linux and qemu let a program read);
// a 32-bit one may not, and compares the features that Linux gives it (AT_HWCAP) with the model's.
// Usage: emulated_processor MODEL
#include <sys/auxv.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

#if defined(__aarch64__)

struct Model {
  std::string_view name;
  std::uint64_t part;  // MIDR_EL1 bits 15..4, with Arm's implementer code 0x41 in bits 31..24
};

constexpr Model Models[] = {
    {"cortex-a35", 0xd04}, {"cortex-a53", 0xd03}, {"cortex-a57", 0xd07},
    {"cortex-a72", 0xd08}, {"cortex-a76", 0xd0b}, {"neoverse-n1", 0xd0c},
};

bool IsModel(const Model& model) {
  std::uint64_t midr = 0;
  asm("mrs %0, midr_el1" : "=r"(midr));
  const bool same = (midr >> 24 & 0xff) == 0x41 && (midr >> 4 & 0xfff) == model.part;
  std::printf("MIDR_EL1 0x%llx, %s has part 0x%llx\n", static_cast<unsigned long long>(midr),
              model.name.data(), static_cast<unsigned long long>(model.part));
  return same;
}

#elif defined(__arm__)

// The AT_HWCAP bits of 32-bit ARM Linux that tell these models apart. Models of the same features
// pass for each other, which is what counts: which instructions the program may run.
enum : unsigned long {
  Neon = 1UL << 12,
  Vfp3 = 1UL << 13,
  Vfp4 = 1UL << 16,
  DivideInArm = 1UL << 17,
  LargeAddresses = 1UL << 20,
};

struct Model {
  std::string_view name;
  unsigned long has;
  unsigned long lacks;
};

constexpr Model Models[] = {
    {"cortex-a8", Neon | Vfp3, Vfp4 | DivideInArm | LargeAddresses},
    {"cortex-a7", Neon | Vfp4 | DivideInArm | LargeAddresses, 0},
    {"cortex-a15", Neon | Vfp4 | DivideInArm | LargeAddresses, 0},
};

bool IsModel(const Model& model) {
  const unsigned long features = ::getauxval(AT_HWCAP);
  std::printf("AT_HWCAP 0x%lx, %s has 0x%lx and lacks 0x%lx\n", features, model.name.data(),
              model.has, model.lacks);
  return (features & model.has) == model.has && (features & model.lacks) == 0;
}

#else
#error "for ARM processors alone"
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string_view named = argv[1];
  for (const Model& model : Models) {
    if (model.name != named) continue;
    if (IsModel(model)) return 0;
    std::printf("FAIL: the emulator runs another processor than %s (QEMU_CPU)\n", argv[1]);
    return 1;
  }
  std::printf("FAIL: no facts of %s here: add them to tell it from qemu's default\n", argv[1]);
  return 1;
}

/*
 * Checks the reported program folder against Linux's /proc/self/exe link, and that the path does
 * not end in a separator.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/ExecutablePath.h"

namespace {
namespace fs = std::filesystem;

TEST(ExecutablePath, TheRunningProgramsFolder) {
  const fs::path dir = engine::ExecutableDir();
  EXPECT_EQ(dir, fs::read_symlink("/proc/self/exe").parent_path());
  EXPECT_FALSE(dir.filename().empty()) << "no trailing separator: " << dir;
}

}  // namespace

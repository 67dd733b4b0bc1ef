// The program itself, started on a file by its name, read back by sox.
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects_workbench/tests/WaveTestSupport.h"
#include "platform/base/TempDir.h"
#include "platform/testing/RawNames.h"

using wb::test::RawNameCase;

class Program : public ::testing::TestWithParam<RawNameCase> {};

TEST_P(Program, OpensAndSavesTheFileNamedOnItsCommandLine) {
    if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    wb::TempDir dir;
    const std::string wav = dir / (GetParam().raw + ".wav"), peak = dir / "peak.txt";
    ASSERT_EQ(std::system(("sox -n -r 22050 -b 16 -c 1 '" + wav + "' synth 0.2 sine 440 vol 0.5").c_str()), 0);
    ASSERT_EQ(wb::test::RunProgram({WB_BINARY_DIR "/bin/sonafex", wav}, "Normalize|Save|close"), 0);
    // Normalised to full scale.
    std::system(("sox '" + wav + "' -n stat 2>&1 | grep -c '^Maximum amplitude: *0.99' >" + peak).c_str());
    EXPECT_EQ(sonafex::test::ReadBytes(peak), (wb::test::Bytes{'1', '\n'}));
}

INSTANTIATE_TEST_SUITE_P(Names, Program, ::testing::ValuesIn(wb::test::RawNames()),
                         [](const auto& info) { return std::string(info.param.name); });

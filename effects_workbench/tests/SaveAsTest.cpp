// "Save As" makes the chosen file the one the window works on; a file that
// may not be replaced is not written. (The save dialog itself refuses a name
// too long for its folder.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "effects_workbench/tests/WindowTestSupport.h"
#include "platform/media/RecordingWavePlayer.h"
#include "platform/testing/RawNames.h"

using namespace sonafex;

using SaveAs = sonafex::test::WindowTest<wb::media::RecordingWavePlayer>;

TEST_F(SaveAs, SaveAndReloadThenUseTheChosenFile) {
    auto& w = *window;
    const std::vector<int16_t> in = {1000, -2000, 4000, 0, -4000};
    const auto first = MakeMono("first.wav", in);
    w.OpenFile(first);
    w.Button3->Click();  // normalised
    const auto normalised = sonafex::test::Samples(*w.Sound());
    driver.AnswerFileDialog(dir / "kept.wav");
    w.SaveAs1.Click();
    EXPECT_EQ(w.Label15->Caption(), "kept.wav");

    w.Button4->Click();  // a further result, then Save
    w.Save1.Click();
    EXPECT_EQ(w.Label22->Caption(), "File Saved");
    EXPECT_EQ(sonafex::test::Samples(SoundFile(first)), in);  // the first file is untouched
    EXPECT_EQ(sonafex::test::Samples(SoundFile(dir / "kept.wav")), normalised);

    w.ReloadFileClick();
    EXPECT_EQ(w.Label15->Caption(), "kept.wav");
    EXPECT_EQ(sonafex::test::Samples(*w.Sound()), normalised);
}

TEST_F(SaveAs, AnUnwritableTargetIsNotWritten) {
    auto& w = *window;
    const auto opened = MakeMono("song.wav", {1, 2, 3});
    const auto locked = MakeMono("locked.wav", {7, 7});
    ::chmod(locked.c_str(), 0444);
    w.OpenFile(opened);
    w.Button7->Click();
    driver.AnswerFileDialog(locked);
    w.SaveAs1.Click();
    EXPECT_EQ(w.Label22->Caption(), "Not written!");
    EXPECT_NE(w.Label5->Caption().find("locked.wav"), std::string::npos) << w.Label5->Caption();
    EXPECT_EQ(w.OpenedFile(), opened);
    EXPECT_TRUE(w.Undo1.Enabled());
    EXPECT_EQ(sonafex::test::Samples(SoundFile(locked)), (std::vector<int16_t>{7, 7}));
    EXPECT_EQ(w.Label15->Caption(), "song.wav");
}

// Open and Save As start in the folder of the file open, whatever its bytes,
// not in the folder a dialog showed last, and names chosen there are taken
// by their bytes, to open as to save.
class SaveAsRawFolder : public SaveAs, public ::testing::WithParamInterface<wb::test::RawNameCase> {};

TEST_P(SaveAsRawFolder, TheDialogsWorkInTheOpenFilesFolder) {
    auto& w = *window;
    const auto& c = GetParam();
    std::filesystem::create_directories(dir / c.raw);
    const auto elsewhere = MakeMono("other.wav", {5, 5});
    const auto chosen = MakeMono(c.raw + "/other.wav", {1000, -2000, 4000});
    const auto replaced = MakeMono(c.raw + "/" + c.raw + ".wav", {1});
    driver.AnswerFileDialog(elsewhere);
    w.Open1Click();
    w.OpenFile(MakeMono(c.raw + "/song.wav", {1}));
    driver.AnswerFileDialog(c.shown + ".wav");
    w.Open1Click();
    EXPECT_EQ(w.OpenedFile(), replaced);
    driver.AnswerFileDialog("other.wav");
    w.Open1Click();
    EXPECT_EQ(w.OpenedFile(), chosen);
    driver.AnswerFileDialog(c.shown + ".wav");
    w.SaveAs1Click();
    EXPECT_EQ(w.OpenedFile(), replaced);
    EXPECT_EQ(std::system(("sox '" + replaced + "' -n").c_str()), 0);
    EXPECT_EQ(sonafex::test::Samples(SoundFile(replaced)), (std::vector<int16_t>{1000, -2000, 4000}));
    EXPECT_EQ(sonafex::test::Samples(SoundFile(elsewhere)), (std::vector<int16_t>{5, 5}));
}

INSTANTIATE_TEST_SUITE_P(Names, SaveAsRawFolder, ::testing::ValuesIn(wb::test::RawNames()),
                         [](const auto& info) { return std::string(info.param.name); });

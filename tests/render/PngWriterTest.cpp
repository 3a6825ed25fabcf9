/*
 * Drives PngWriter::write against a real folder and judges it by the exceptions it throws and the
 * files it leaves. Each test gets its own folder, made before the body and deleted after it. One
 * test decodes the output with stb_image and compares it byte for byte; the others pass bad input
 * or limit the file size, then check the error and what is in the folder.
 */
#include "render/capture/PngWriter.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/TempDir.h"

namespace {

using render::PngWriter;

class PngWriterTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart, which matters because TearDown
    // deletes the whole folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("corvalin-png-" + std::to_string(getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Three by two, every byte different, so a swapped row or channel shows.
    static std::vector<std::uint8_t> picture() {
        std::vector<std::uint8_t> rgba(3 * 2 * 4);
        // The last of the 24 bytes is 10 * 23 + 5 = 235, so nothing wraps past 255 and no value
        // repeats.
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(10 * i + 5);
        return rgba;
    }
};

TEST_F(PngWriterTest, WritesAPictureThatReadsBackRowForRow) {
    const auto rgba = picture();
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "as is");
        auto path = dir / (flip ? "flipped.png" : "plain.png");
        PngWriter::write(path, 3, 2, rgba, flip);
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels fixes the buffer's layout, while channels still reports what the
        // file itself holds, so a file stored without alpha fails the check below.
        std::unique_ptr<stbi_uc, void (*)(void*)> read(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                       stbi_image_free);
        ASSERT_TRUE(read) << stbi_failure_reason();
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(channels, 4);
        for (int row = 0; row < 2; ++row) {
            int sourceRow = flip ? 1 - row : row;
            for (int i = 0; i < 12; ++i) EXPECT_EQ(read.get()[row * 12 + i], rgba[sourceRow * 12 + i]);
        }
    }
}

TEST_F(PngWriterTest, RefusesBadInputNamingThePath) {
    const auto rgba = picture();
    auto path = dir / "shot.png";
    auto unwritable = dir / "no-such-folder" / "shot.png";
    auto expectError = [](auto write, const std::string& where) {
        try {
            write();
            ADD_FAILURE() << "expected an error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    };
    expectError([&] { PngWriter::write(unwritable, 3, 2, rgba, false); }, unwritable.string());
    expectError([&] { PngWriter::write(dir, 3, 2, rgba, false); }, dir.string());
    // 2 x 2 needs 16 bytes and gets 24, so a surplus is refused too; the 4 x 2 call below needs 32
    // and falls short.
    expectError([&] { PngWriter::write(path, 2, 2, rgba, false); }, path.string());
    // An empty buffer is the right length for zero width, which leaves the size itself as the
    // reason to refuse.
    expectError([&] { PngWriter::write(path, 0, 2, {}, false); }, path.string());
    EXPECT_THROW(PngWriter::write(path, 4, 2, rgba, true), std::invalid_argument);
    EXPECT_THROW(PngWriter::write(unwritable, 3, 2, rgba, false), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A full disk while the picture is written: the old picture stays whole and nothing is left beside it.
TEST_F(PngWriterTest, AFailedWriteKeepsTheOldPictureAndLeavesNoTemporaryFile) {
    const auto path = dir / "Screenshot.png";
    platform::test::writeFile(path, "the old picture");
    {
        // The limit object dies with this block, before the old picture is read back and the
        // folder listed.
        platform::test::FileSizeLimit full(8);
        EXPECT_THROW(PngWriter::write(path, 3, 2, picture(), false), std::runtime_error);
    }
    EXPECT_EQ(platform::test::readFile(path), "the old picture");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Screenshot.png"});
}

}  // namespace

/*
 * Makes small ISO 9660, UDF, ext4 and FAT images and checks the label and the 32-bit serial that
 * VolumeId::Read finds in each. The expected serials come from VolumeSerial, from DiscSerialRules
 * or from the number handed to the formatting tool. The last test covers input without a file
 * system, where Read must report failure and clear both outputs.
 */
#include "DiscSerialRules.h"
#include "VolumeImages.h"
#include "platform/VolumeId.h"
#include "platform/VolumeSerial.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(VolumeId, Iso9660ImageGivesItsVolumeNameAndTheSumOfItsPrimaryDescriptor)
{
    TestFolder folder;
    std::string descriptor;
    VolumeImages::WriteIso(folder / "disc.iso", "HOLIDAY_2020", descriptor);
    VolumeSerial::Block bytes;
    // WriteIso returns the descriptor it placed in the image, so the expected serial is computed
    // from the same bytes that Read has to find by itself.
    std::memcpy(bytes.data(), descriptor.data(), bytes.size());

    std::string label;
    std::uint32_t serial = 0;
    ASSERT_TRUE(VolumeId::Read(folder / "disc.iso", label, serial));
    EXPECT_EQ(label, "HOLIDAY_2020");
    EXPECT_EQ(serial, VolumeSerial::FromIsoDescriptor(bytes));
    EXPECT_NE(serial, 0u);
}

TEST(VolumeId, DiscImagesOfEveryKindGiveTheirLabelAndTheSerialWindowsShows)
{
    TestFolder folder;
    folder.WriteFile("content/photos/sea.txt", "sea");
    for (const VolumeImages::DiscSample& sample : VolumeImages::SampleDiscs())
    {
        // The label names the image file, so the samples need distinct labels.
        const std::string image = folder / (sample.Label + ".iso");
        ASSERT_TRUE(VolumeImages::MakeDisc(image, sample, folder / "content")) << image;
        std::string label;
        std::uint32_t serial = 0;
        ASSERT_TRUE(VolumeId::Read(image, label, serial)) << image;
        EXPECT_EQ(label, sample.Label) << image;
        EXPECT_EQ(serial, DiscSerialRules::SerialOf(TestFolder::ReadFile(image))) << image;
    }
}

TEST(VolumeId, Ext4ImageGivesItsLabelAndTheHashOfItsUuid)
{
    TestFolder folder;
    folder.WriteFile("content/a.txt", "a");
    const std::string uuid = "0b3e3c4a-1d2f-4e5a-9b6c-7d8e9f0a1b2c";
    ASSERT_TRUE(VolumeImages::MakeExt4(folder / "disc.img", "Фото 2020", uuid, folder / "content"));

    std::string label;
    std::uint32_t serial = 0;
    ASSERT_TRUE(VolumeId::Read(folder / "disc.img", label, serial));
    EXPECT_EQ(label, "Фото 2020");
    EXPECT_EQ(serial, VolumeSerial::FromUuid("ext4", uuid));
    EXPECT_NE(serial, 0u);
}

TEST(VolumeId, FatImageGivesTheSerialWindowsShows)
{
    TestFolder folder;
    if (!VolumeImages::MakeFat(folder / "stick.img", "PHOTOS", "ABCD1234"))
        GTEST_SKIP() << "mkfs.vfat is not installed";
    std::string label;
    std::uint32_t serial = 0;
    ASSERT_TRUE(VolumeId::Read(folder / "stick.img", label, serial));
    EXPECT_EQ(label, "PHOTOS");
    // The tool took the volume number as hexadecimal text; ABCD1234 must come back as that number,
    // not byte-swapped.
    EXPECT_EQ(serial, 0xABCD1234u);
}

TEST(VolumeId, NothingReadableGivesFalseAndEmptyValues)
{
    TestFolder folder;
    folder.WriteFile("zeros.img", std::string(64 * 1024, '\0'));
    for (const std::string& path : {folder / "zeros.img", folder / "missing.img", folder.Path()})
    {
        // Starting from values that are neither empty nor zero shows that a failed Read resets
        // them instead of leaving them untouched.
        std::string label = "old";
        std::uint32_t serial = 7;
        EXPECT_FALSE(VolumeId::Read(path, label, serial)) << path;
        EXPECT_EQ(label, "");
        EXPECT_EQ(serial, 0u);
    }
}

#pragma once

/// The indexes of the fixed icons in both image lists of the views; the icons of file
/// types that the icon theme gives follow them, from FirstFileType on.
namespace UnitIcons
{
constexpr int Storage = 0;
constexpr int Disc = 1;
constexpr int Folder = 2;
constexpr int File = 3;           ///< a file in the Default style
constexpr int OtherCategory = 4;  ///< a file of Data or of a custom category
constexpr int Film = 5;
constexpr int Music = 6;
constexpr int Picture = 7;
constexpr int FirstFileType = 8;
}

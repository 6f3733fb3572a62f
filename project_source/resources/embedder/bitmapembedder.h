#pragma once
// Puts the PNG files that a layout description's bitmaps name into the description itself, as
// <data encoding="base64"> children, so the editor needs no files beside the module.

#include <string>
#include <vector>

class BitmapEmbedder final
{
  public:
    // `artworkFolder` is where the files named by the bitmaps' "path" attributes are read from.
    explicit BitmapEmbedder(std::string artworkFolder);

    // Returns the description with every empty <bitmap .../> element given its data; on failure
    // returns false and sets `error`.
    bool embed(const std::string& description, std::string& out, std::string& error) const;

  private:
    struct BitmapTag
    {
        size_t offset; // byte offset of the start tag in the description
        size_t length; // length of the whole self-closing tag
        std::string path;
    };

    bool findBitmaps(const std::string& description, std::vector<BitmapTag>& tags, std::string& error) const;
    bool readPng(const std::string& path, std::string& base64, std::string& error) const;

    std::string artworkFolder_;
};

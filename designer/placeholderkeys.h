#pragma once
// The placeholders the main program fills in when it prints, as the Keys
// list offers them: group headings and empty lines (without a key) between
// the keys with their descriptions.

#include <QString>

#include <vector>

struct KeyEntry
{
    QString Key;          // empty for a heading or an empty line
    QString Description;  // what the list shows
};

std::vector<KeyEntry> PlaceholderKeys();

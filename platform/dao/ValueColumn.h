#pragma once

#include "platform/dao/JetValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jet
{

// The values of one column kept close together: each value in a small entry, the texts end
// to end in one block.
class ValueColumn
{
public:
    void Reserve(std::size_t count);
    void Append(const Value& value);
    std::size_t Size() const { return entries_.size(); }
    // Sets value to the one at index; value's text keeps its storage for the next.
    void Get(std::size_t index, Value& value) const;

private:
    struct Entry
    {
        double number = 0;          // Number and Date
        std::int64_t integer = 0;   // Currency; for Text, where it starts in texts_
        std::uint32_t textSize = 0; // Text
        std::uint8_t kind = 0;      // a Value::Kind
        bool boolean = false;
    };
    std::vector<Entry> entries_;
    std::string texts_;
};

} // namespace jet

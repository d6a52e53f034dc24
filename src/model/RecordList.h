#pragma once

#include <memory>
#include <vector>

namespace pelmora {

// The list of rows a table owns: each row a block of its own, in the order added. A row keeps its
// address while other rows are added or deleted, so the grids read and change rows in place.
template <typename Rec>
class TRecordList
{
public:
    int Count() const { return static_cast<int>(Items.size()); }
    // Row i (0-based); an index out of range is a programming error and throws std::out_of_range.
    Rec& Row(int i) { return *Items.at(static_cast<std::size_t>(i)); }
    const Rec& Row(int i) const { return *Items.at(static_cast<std::size_t>(i)); }

    // Appends a copy of the record.
    void Add(const Rec& rec) { Items.push_back(std::make_unique<Rec>(rec)); }

    // Removes row i; the rows after it move up. An index out of range is ignored.
    void Delete(int i)
    {
        if (i >= 0 && i < Count())
            Items.erase(Items.begin() + i);
    }

    std::vector<std::unique_ptr<Rec>> Items;
};

}  // namespace pelmora

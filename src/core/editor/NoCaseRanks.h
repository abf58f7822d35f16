#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace varnolt {

// The rank of each of `count` texts in the order of comparing their
// LowerCase forms byte by byte (the order of CompareTextNoCase): dense
// ranks from 0, equal texts sharing one. text(i) is asked once for each i
// and must stay valid until the call returns.
//
// A radix sort on the lowered bytes, most significant first, with the next
// eight bytes of every text kept beside it: it reads each text about once
// for every eight bytes that tell it apart from its neighbours, so its time
// grows with the number of texts rather than with n log n comparisons,
// each of which would fetch two texts from memory.
std::vector<std::int32_t> NoCaseRanks(std::size_t count, const std::function<std::string_view(std::size_t)>& text);

// The positions 0..count-1 in the order of their texts as NoCaseRanks ranks
// them, ascending or descending, equal texts in ascending position order
// either way (a stable sort). Cheaper than ranking and then ordering by the
// ranks: the sorted texts are read off in order. The result is built in
// `storage` (its contents do not matter), so that a caller sorting again
// hands in its previous order and takes no fresh memory for the new one.
std::vector<std::int32_t> NoCaseOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& text,
                                      bool descending, std::vector<std::int32_t> storage = {});

// The positions 0..keys.size()-1 in a stable order of their keys (whole
// numbers from 0, ideally dense), ascending or descending: a counting sort,
// built in `storage` as NoCaseOrder's.
std::vector<std::int32_t> KeyOrder(const std::vector<std::int32_t>& keys, bool descending,
                                   std::vector<std::int32_t> storage = {});

} // namespace varnolt

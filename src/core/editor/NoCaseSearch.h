#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// The text with ASCII capitals lowered, written into `buffer` (reused from
// call to call, so a scan over many texts allocates only while the buffer
// grows). The view is valid until the next call with the same buffer.
std::string_view LowerAsciiInto(std::string_view text, std::string& buffer);

// "Contains, ignoring letter case" for one needle tested against many texts.
// An ASCII needle is searched in the ASCII-lowered text, which gives the
// same answer as lowering both sides fully, since bytes of other characters
// never equal ASCII ones; any other needle goes through LowerCase.
// FoundIn lowers into the needle's own buffer: one needle per thread.
class NoCaseNeedle {
public:
    explicit NoCaseNeedle(std::string_view needle);

    bool FoundIn(std::string_view text);

private:
    std::string lowered_;
    bool ascii_ = true;
    std::string buffer_;
};

} // namespace varnolt

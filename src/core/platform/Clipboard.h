#pragma once

#include <string>

namespace varnolt {

// The desktop clipboard's text. The windowed program supplies the real one.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

// A clipboard held in memory, for the command line and for tests.
class MemoryClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

} // namespace varnolt

#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace answer {

// The lines of a guide, kept back to back in one text, each after its length: a guide
// has few lines, and a string apiece cost a batch an allocation for each of them. A
// line may hold any bytes.
class GuideLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return {at_ + sizeof(std::size_t), length()}; }
        const_iterator& operator++() {
            at_ += sizeof(std::size_t) + length();
            return *this;
        }
        const_iterator operator++(int) {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class GuideLines;
        explicit const_iterator(const char* at) : at_(at) {}
        std::size_t length() const {
            std::size_t n = 0;
            std::memcpy(&n, at_, sizeof n);
            return n;
        }
        const char* at_ = nullptr;
    };

    GuideLines() = default;
    GuideLines(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) push_back(line);
    }

    // Makes room for lines of this many bytes in all, so that adding them takes no
    // further allocation.
    void reserve(std::size_t lines, std::size_t bytes) { text_.reserve(lines * sizeof(std::size_t) + bytes); }
    void push_back(std::string_view line) {
        const std::size_t length = line.size();
        text_.append(reinterpret_cast<const char*>(&length), sizeof length);
        text_ += line;
        ++count_;
    }

    std::size_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }
    const_iterator begin() const noexcept { return const_iterator(text_.data()); }
    const_iterator end() const noexcept { return const_iterator(text_.data() + text_.size()); }
    std::string_view front() const { return *begin(); }

    friend bool operator==(const GuideLines&, const GuideLines&) = default;

private:
    std::string text_;
    std::size_t count_ = 0;
};

}  // namespace answer

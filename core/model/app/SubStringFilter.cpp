/*
 * Finds the names that contain a query by lower-casing both and searching for one in the other.
 * The query is trimmed and lowered once, before the loop; names are lowered one by one and keep
 * their own white space.
 */
#include "core/model/app/SubStringFilter.h"

namespace tk::qel::core {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// ASCII A-Z to a-z; every other byte, UTF-8 sequences included, unchanged.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // Stops at begin, so an all-blank text yields an empty string.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

std::vector<int> SubStringFilter::filter(const std::vector<std::string>& names,
                                         const std::string& query) const {
    const std::string needle = lowerAscii(trimmed(query));
    std::vector<int> indices;
    // Going through the names in order keeps the indices ascending; an empty needle skips the
    // search.
    for (std::size_t index = 0; index < names.size(); ++index)
        if (needle.empty() || lowerAscii(names[index]).find(needle) != std::string::npos)
            indices.push_back(static_cast<int>(index));
    return indices;
}

} // namespace tk::qel::core

// Indexed lists of 8-bit strings: the abstract TStrings and the in-memory TStringList.
#include "stringlist.h"

#include "ansistring.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace components {

namespace {

    // One collator for the process: opening a locale's collation is costly, comparing is not.
    const QCollator& CaseInsensitiveCollator()
    {
        static const QCollator collator = [] {
            QCollator c { QLocale() };
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator;
    }

    bool IsLetterWord(const std::string& text)
    {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    }

    std::string FoldedLetters(std::string text)
    {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    }

} // namespace

int TStrings::Add(const std::string& text)
{
    const int index = Count();
    Insert(index, text);
    return index;
}

std::string TStringList::Strings(int index) const
{
    CheckIndex(index, Count() - 1);
    return items[static_cast<std::size_t>(index)];
}

void TStringList::SetStrings(int index, const std::string& text)
{
    CheckUnsorted();
    CheckIndex(index, Count() - 1);
    items[static_cast<std::size_t>(index)] = text;
    Changed();
}

void TStringList::Insert(int index, const std::string& text)
{
    CheckUnsorted();
    CheckIndex(index, Count());
    items.insert(items.begin() + index, text);
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    items.erase(items.begin() + index);
    Changed();
}

int TStringList::Add(const std::string& text)
{
    Changed();
    if (!sorted) {
        items.push_back(text);
        return Count() - 1;
    }
    int index = 0;
    if (Find(text, index))
        return index;
    items.insert(items.begin() + index, text);
    return index;
}

bool TStringList::Find(const std::string& text, int& index) const
{
    if (!sorted) {
        for (int i = 0; i < Count(); ++i) {
            if (CompareStrings(items[static_cast<std::size_t>(i)], text) == 0) {
                index = i;
                return true;
            }
        }
        index = Count();
        return false;
    }
    // Lower bound, so that among equal entries the first is reported.
    int low = 0;
    int high = Count();
    bool found = false;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int order = CompareStrings(items[static_cast<std::size_t>(middle)], text);
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
            found = found || order == 0;
        }
    }
    index = low;
    return found;
}

bool TStringList::Find(const std::string& text) const
{
    if (const std::optional<bool> found = FindAmongLetterWords(text))
        return *found;
    int unused = 0;
    return Find(text, unused);
}

// A comparison by the locale's collation, conversions included, takes some 140 ns here:
// too slow for the finder's hundreds of lookups a press. Between words of ASCII letters alone,
// a collation that ignores case calls two words equal only when their lower-case forms are
// (Hungarian's doubled letter pairs aside: "ccs" stands for "cscs"), so a hash of those forms
// answers "not found" without asking the collator. A hit is left to the collator: a locale may
// tell apart what lower-casing joins (the Turkish dotless i).
std::optional<bool> TStringList::FindAmongLetterWords(const std::string& text) const
{
    if (caseSensitive || !IsLetterWord(text))
        return std::nullopt;
    if (!foldedLetters) {
        foldedLetters.emplace();
        onlyLetterWords = std::all_of(items.begin(), items.end(), IsLetterWord);
        if (onlyLetterWords) {
            for (const std::string& item : items)
                foldedLetters->insert(FoldedLetters(item));
        }
    }
    if (!onlyLetterWords)
        return std::nullopt;
    if (foldedLetters->count(FoldedLetters(text)) > 0)
        return std::nullopt;
    return false;
}

void TStringList::SetSorted(bool value)
{
    if (value && !sorted)
        Sort();
    sorted = value;
    Changed();
}

void TStringList::SetCaseSensitive(bool value)
{
    if (value == caseSensitive)
        return;
    caseSensitive = value;
    if (sorted)
        Sort();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const
{
    if (caseSensitive)
        return OrdinalCompare(a, b);
    const int order = CaseInsensitiveCollator().compare(FromAnsi(a), FromAnsi(b));
    return (order > 0) - (order < 0);
}

void TStringList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::CheckUnsorted() const
{
    if (sorted)
        throw EStringListError("Operation not allowed on sorted list");
}

void TStringList::Sort()
{
    std::stable_sort(
        items.begin(), items.end(),
        [this](const std::string& a, const std::string& b) { return CompareStrings(a, b) < 0; });
    Changed();
}

} // namespace components

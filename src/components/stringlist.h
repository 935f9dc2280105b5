// Indexed lists of 8-bit strings: the abstract TStrings and the in-memory TStringList.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace components {

class EStringListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Entries counted from 0. Implemented by TStringList and by a memo's lines.
// An index outside 0..Count()-1 is each implementation's own affair: a memo's lines read ""
// there and ignore writes, a TStringList throws EStringListError. Code written against
// TStrings tests the index before it reads or writes.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void SetStrings(int index, const std::string& text) = 0;
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    // Returns the index at which text now stands.
    virtual int Add(const std::string& text);

protected:
    TStrings() = default;
    TStrings(const TStrings&) = default;
    TStrings& operator=(const TStrings&) = default;
};

// A new list is empty, unsorted and not case-sensitive; sorted, it ignores a string it holds
// already (dupIgnore, the one way the program's lists need). Off CaseSensitive, order
// and lookup use the user's locale with letter case ignored; on, the ordinal byte order.
class TStringList final : public TStrings {
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(items.size()); }
    // 0 <= index < Count(), else EStringListError.
    std::string Strings(int index) const override;
    // Unsorted lists only: replaces the entry in place.
    void SetStrings(int index, const std::string& text) override;
    // Unsorted lists only: 0 <= index <= Count().
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    // Sorted: inserts at Find's place; a string the list holds already is not added, and its
    // index is returned. Unsorted: appends.
    int Add(const std::string& text) override;

    // Binary search with the list's compare when sorted, a scan when not. index receives the
    // entry found, or where text would be inserted.
    bool Find(const std::string& text, int& index) const;
    // The same answer, without the index: the fast way for lookups in a loop.
    bool Find(const std::string& text) const;

    bool Sorted() const { return sorted; }
    // Switching on sorts the entries already held.
    void SetSorted(bool value);
    bool CaseSensitive() const { return caseSensitive; }
    void SetCaseSensitive(bool value);

    int CompareStrings(const std::string& a, const std::string& b) const;

private:
    void CheckIndex(int index, int limit) const;
    void CheckUnsorted() const;
    void Sort();
    void Changed() { foldedLetters.reset(); }
    std::optional<bool> FindAmongLetterWords(const std::string& text) const;

    std::vector<std::string> items;
    bool sorted = false;
    bool caseSensitive = false;
    // Entries folded to lower case while every entry is made of ASCII letters only; built on
    // the first lookup after a change.
    mutable std::optional<std::unordered_set<std::string>> foldedLetters;
    mutable bool onlyLetterWords = false;
};

} // namespace components

// The main window of Quillaby: the built-in puzzle, the board, the block list, scoring and
// the word finder, each step of play in the handlers of the form TForm1, which call the rules
// that need no widget.
#include "U_Quillaby.h"

#include "components/ansistring.h"
#include "components/application.h"
#include "components/desktop/announcement.h"
#include "components/format.h"
#include "components/messagebox.h"
#include "components/webpage.h"
#include "homepage.h"
#include "quillaby.xpm"
#include "rules/blocklist.h"
#include "rules/board.h"
#include "rules/wordsearch.h"
// uic names setupUi's parameter after the layout's form, Form1, as is the global form pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_U_Quillaby.h"
#pragma GCC diagnostic pop

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

using namespace components;
using namespace rules;

TForm1* Form1 = nullptr;

namespace {

// Entry r is the ending of board row r, the last three letters of AnswerWords entry r.
constexpr std::array<std::string_view, 6> Endings = { "LOW", "REL", "IFY", "EMY", "ITE", "HAL" };
constexpr std::array<std::string_view, 6> AnswerWords = {
    "AFTERGLOW", "SCOUNDREL", "DEMYSTIFY", "ARCHENEMY", "SNAKEBITE", "BETROTHAL",
};

const std::string NoBlock = "   ";

char FirstChar(const std::string& text)
{
    return text.empty() ? '\0' : text.front();
}

// A cell or a slot as a screen reader hears it: its letters, or "empty" when none is filled.
std::string LettersOrEmpty(const std::string& letters, bool filled)
{
    return filled ? letters : std::string("empty");
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
{
    Ui::TForm1 layout;
    layout.setupUi(this);
    Panel1 = layout.Panel1;
    Label1 = layout.Label1;
    SearchBtn = layout.SearchBtn;
    Memo1 = layout.Memo1;
    StringGrid1 = layout.StringGrid1;
    Memo2 = layout.Memo2;
    StaticText1 = layout.StaticText1;
    KeysHelp = Memo1->accessibleDescription();
    Memo1->installEventFilter(this);
    // Built from the XPM compiled in: loaded by name, from a file or a resource, the icon
    // would make Qt load and try every image format plugin it has.
    setWindowIcon(QIcon(QPixmap(quillaby)));
    Loaded();
}

TForm1::~TForm1() = default;

void TForm1::FormActivate(TObject* /*Sender*/)
{
    for (int row = 0; row < BoardRows; ++row) {
        const std::string_view ending = Endings[static_cast<std::size_t>(row)];
        for (int col = 0; col < BoardCols; ++col) {
            const std::string cell = col < SlotCols
                ? std::string(" ")
                : std::string(1, ending[static_cast<std::size_t>(col - SlotCols)]);
            StringGrid1->SetCells(col, row, cell);
        }
    }

    // The block list starts after the first line of four or more characters that begins
    // with "---"; without one it is empty.
    TStrings& lines = Memo1->Lines();
    FirstBlockLine = lines.Count();
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Strings(i);
        if (line.size() > 3 && line.compare(0, 3, "---") == 0) {
            FirstBlockLine = i + 1;
            break;
        }
    }

    WordList = std::make_unique<TStringList>();
    WordList->SetSorted(true);
    for (const std::string_view word : AnswerWords)
        WordList->Add(std::string(word));

    SelectedBlock = NoBlock;
}

void TForm1::StaticText1Click(TObject* /*Sender*/)
{
    OpenWebPage(std::string(HomePage));
}

void TForm1::Memo1Click(TObject* /*Sender*/)
{
    const int caretLine = static_cast<int>(Memo1->Perform(EM_LINEFROMCHAR, Memo1->SelStart(), 0));
    if (caretLine < FirstBlockLine)
        return;
    if (LineOrEmpty(Memo1->Lines(), caretLine).size() < 3)
        return;
    PickBlockLine(caretLine);
    StepSaid = SelectedBlock + " picked.";
}

void TForm1::PickBlockLine(int line)
{
    Memo1->SetSelStart(static_cast<int>(Memo1->Perform(EM_LINEINDEX, line, 0)));
    Memo1->SetSelLength(3);
    SelectedBlock = Memo1->Lines().Strings(line).substr(0, 3);
}

int TForm1::ReturnBlock(const std::string& block)
{
    TStrings& lines = Memo1->Lines();
    const int i = OrderedPlace(block, lines, FirstBlockLine);
    if (i < lines.Count()) {
        lines.Insert(i, block);
        return i;
    }
    return lines.Add(block);
}

void TForm1::TakeBlock(const std::string& block)
{
    TStrings& lines = Memo1->Lines();
    const int listed = lines.Count() - FirstBlockLine;
    for (int k = 0; k < listed; ++k) {
        if (lines.Strings(FirstBlockLine + k) == block) {
            lines.Delete(FirstBlockLine + k);
            return;
        }
    }
}

void TForm1::StringGrid1Click(TObject* /*Sender*/)
{
    const int c = StringGrid1->Col();
    const int r = StringGrid1->Row();
    if (IsSlotColumn(c)) {
        const int first = SlotStart(c);
        // Only the clicked cell tells whether its slot is filled.
        const bool lift = IsFilledCell(StringGrid1->Cells(c, r));
        int liftedLine = 0;
        if (lift) {
            std::string block;
            for (int k = first; k < first + 3; ++k) {
                block += StringGrid1->Cells(k, r);
                StringGrid1->SetCells(k, r, " ");
            }
            liftedLine = ReturnBlock(block);
        }
        if (SelectedBlock != NoBlock || !lift) {
            for (int k = 0; k < 3; ++k)
                StringGrid1->SetCells(
                    first + k, r, std::string(1, SelectedBlock.at(static_cast<std::size_t>(k))));
            TakeBlock(SelectedBlock);
            SelectedBlock = NoBlock;
        } else {
            PickBlockLine(liftedLine);
            StepSaid = SelectedBlock + " picked.";
            Memo1->SetFocus();
        }
    }
    if (ScoreGrid())
        ShowMessage("Congratulations!\rYou solved it!");
}

TForm1::TRowCounts TForm1::CountRows() const
{
    TRowCounts counts;
    for (int row = 0; row < BoardRows; ++row) {
        const auto cellAt = [this, row](int col) { return StringGrid1->Cells(col, row); };
        switch (ClassOfRow(cellAt, WordList.get())) {
        case RowClass::Valid:
            ++counts.valid;
            break;
        case RowClass::Invalid:
            ++counts.invalid;
            break;
        case RowClass::Partial:
            ++counts.partial;
            break;
        }
    }
    return counts;
}

bool TForm1::ScoreGrid()
{
    const TRowCounts counts = CountRows();
    TStrings& results = Memo2->Lines();
    results.SetStrings(2, Format("%d valid words", counts.valid));
    results.SetStrings(3, Format("%d invalid words", counts.invalid));
    results.SetStrings(4, Format("%d partial words", counts.partial));
    return counts.valid == BoardRows;
}

std::string TForm1::RowText(int row) const
{
    std::string text;
    for (int col = 0; col < StringGrid1->ColCount(); ++col)
        text += StringGrid1->Cells(col, row);
    return text;
}

void TForm1::SearchBtnClick(TObject* /*Sender*/)
{
    if (!WordList)
        return; // the board is not set up yet
    TStringList AvailableBlocks;
    AvailableBlocks.SetSorted(true);
    // Each run owns its row strings; a run nested inside another leaves the outer one's be.
    TStringList runRowStrings;
    TStringList* const outerRowStrings = RowStrings;
    RowStrings = &runRowStrings;
    const auto endOfRun = qScopeGuard([this, outerRowStrings] {
        Screen.SetCursor(crDefault);
        RowStrings = outerRowStrings;
    });

    // Take the blocks out of every row that does not spell an answer word.
    std::string takenBack;
    const int rowCount = StringGrid1->RowCount();
    for (int r = 0; r < rowCount; ++r) {
        std::string rowString = RowText(r);
        if (!WordList->Find(rowString)) {
            for (const int first : { 0, 3 }) {
                if (FirstChar(StringGrid1->Cells(first, r)) == ' ')
                    continue;
                const std::string block = rowString.substr(static_cast<std::size_t>(first), 3);
                for (int k = first; k < first + 3; ++k)
                    StringGrid1->SetCells(k, r, " ");
                ReturnBlock(block);
                takenBack += (takenBack.empty() ? "Took back " : ", ") + block;
            }
            rowString = RowText(r);
        }
        RowStrings->Add(rowString);
    }

    if (!takenBack.empty())
        StepSaid = takenBack + ".";

    TStrings& lines = Memo1->Lines();
    const int lineCount = lines.Count();
    for (int k = FirstBlockLine; k < lineCount; ++k)
        AvailableBlocks.Add(lines.Strings(k));

    Screen.SetCursor(crHourGlass);
    if (!PlaceOneWord(AvailableBlocks)) {
        Screen.SetCursor(crDefault);
        ShowMessage("No word found");
    }
}

bool TForm1::PlaceOneWord(TStringList& AvailableBlocks)
{
    bool result = false;
    if (AvailableBlocks.Count() > 0) {
        if (const std::optional<CompletingPair> pair
            = FindCompletingPair(AvailableBlocks, *RowStrings, *WordList)) {
            // The higher index first, so that the second deletion still hits its entry.
            AvailableBlocks.Delete(std::max(pair->outer, pair->inner));
            AvailableBlocks.Delete(std::min(pair->outer, pair->inner));
            RowStrings->SetStrings(pair->row, pair->word);
            StepSaid += (StepSaid.empty() ? "Placed " : " Placed ") + pair->word + " in row "
                + std::to_string(pair->row + 1) + ".";
            for (int r = 0; r < RowStrings->Count(); ++r) {
                const std::string rowString = RowStrings->Strings(r);
                for (std::size_t c = 0; c < rowString.size(); ++c)
                    StringGrid1->SetCells(static_cast<int>(c), r, std::string(1, rowString[c]));
            }
            Application.ProcessMessages();
            result = true;
        }

        // Drop every block-list line that the run no longer holds, from the bottom up so the
        // indices still to visit stay valid.
        TStrings& lines = Memo1->Lines();
        for (int k = lines.Count() - 1; k >= FirstBlockLine; --k) {
            const std::string line = lines.Strings(k);
            if (AvailableBlocks.Find(line))
                continue;
            // A pick whose line the run used up would otherwise be placed a second time.
            if (line == SelectedBlock)
                SelectedBlock = NoBlock;
            lines.Delete(k);
        }
    }

    if (ScoreGrid()) {
        Screen.SetCursor(crDefault);
        ShowMessage("Solution found!");
        result = true;
    }
    return result;
}

void TForm1::HandlerRan(TObject* Sender)
{
    std::vector<std::string> board;
    for (int row = 0; row < StringGrid1->RowCount(); ++row)
        board.push_back(RowText(row));
    // A screen reader hears what the handler said of its step, and once after each change of
    // the board the counts of the results panel, short, since they come at every placement;
    // F2 says the panel's lines whole. The activation sets the board up: nothing a player did.
    std::string said = std::exchange(StepSaid, std::string());
    if (Sender != this && board != HeardBoard) {
        const TRowCounts counts = CountRows();
        said += (said.empty() ? "" : " ") + Format("%d valid, ", counts.valid)
            + Format("%d invalid, ", counts.invalid) + Format("%d partial.", counts.partial);
    }
    HeardBoard = board;

    Announce(said);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A screen reader reads the description whole at each focus: the keys once, then where to
    // hear them again once, then nothing, since a player comes back to the list for every
    // block. Changed as the focus leaves, since a change while Memo1 has the focus is read
    // anew. Seen on Orca 48.1, Debian 13: its speech generator keeps a description it has read
    // for up to 2 s, so Tab and Shift+Tab back within that read the keys a second time.
    if (watched == Memo1 && event->type() == QEvent::FocusOut) {
        const QString pointer = QStringLiteral("F1 says the keys.");
        const QString read = Memo1->accessibleDescription();
        if (read == KeysHelp)
            Memo1->setAccessibleDescription(pointer);
        else if (read == pointer)
            Memo1->setAccessibleDescription(QString());
    }
    return TForm::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers held = event->modifiers();
    const bool f1 = key == Qt::Key_F1 && held == Qt::NoModifier;
    const bool f2 = key == Qt::Key_F2 && (held == Qt::NoModifier || held == Qt::ShiftModifier);
    if (!f1 && !f2) {
        TForm::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (f1)
        Announce(ToAnsi(KeysHelp));
    else
        Announce(held == Qt::ShiftModifier ? BoardReading() : GameStanding());
}

std::string TForm1::GameStanding() const
{
    const TStrings& results = Memo2->Lines();
    std::string said = LineOrEmpty(results, 2) + ", " + LineOrEmpty(results, 3) + ", "
        + LineOrEmpty(results, 4) + ". ";
    said += SelectedBlock == NoBlock ? std::string("Nothing picked. ")
                                     : "Picked: " + SelectedBlock + ". ";
    const int col = StringGrid1->Col();
    const int row = StringGrid1->Row();
    const std::string cell = StringGrid1->Cells(col, row);
    said += "Current cell: row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1)
        + ", " + LettersOrEmpty(cell, IsFilledCell(cell)) + ".";
    return said;
}

std::string TForm1::BoardReading() const
{
    std::string said;
    for (int row = 0; row < StringGrid1->RowCount(); ++row) {
        said += (row == 0 ? "row " : " row ") + std::to_string(row + 1) + ": ";
        for (int first = 0; first < StringGrid1->ColCount(); first += 3) {
            std::string letters;
            bool filled = false;
            for (int col = first; col < std::min(first + 3, StringGrid1->ColCount()); ++col) {
                letters += StringGrid1->Cells(col, row);
                filled = filled || IsFilledCell(StringGrid1->Cells(col, row));
            }
            said += (first == 0 ? "" : ", ") + LettersOrEmpty(letters, filled);
        }
        said += ".";
    }
    return said;
}

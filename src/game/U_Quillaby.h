// The main window of Quillaby: the built-in puzzle, the board, the block list, scoring and
// the word finder, each step of play in the handlers of the form TForm1, which call the rules
// that need no widget.
#pragma once

#include "components/controls.h"
#include "components/events.h"
#include "components/form.h"
#include "components/memo.h"
#include "components/stringgrid.h"
#include "components/stringlist.h"

#include <memory>
#include <string>
#include <vector>

class TForm1 : public components::TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The block list: the lines of Memo1 from FirstBlockLine on, in ordinal order.
    // Puts block back at its ordered place; returns the line it now stands on.
    int ReturnBlock(const std::string& block);
    // Deletes the first line equal to block, letter case included.
    void TakeBlock(const std::string& block);
    // Highlights the first three characters of line and makes them the pick.
    void PickBlockLine(int line);

    // Read-only views of the state of play, for tests and tools.
    const std::string& CurrentPick() const { return SelectedBlock; }
    int BlockListStart() const { return FirstBlockLine; }

    // The controls that the layout U_Quillaby.ui makes, by the names it gives them; the form
    // owns them as their parent.
    components::TPanel* Panel1 = nullptr;
    components::TLabel* Label1 = nullptr;
    components::TButton* SearchBtn = nullptr;
    components::TMemo* Memo1 = nullptr;
    components::TStringGrid* StringGrid1 = nullptr;
    components::TMemo* Memo2 = nullptr;
    components::TStaticText* StaticText1 = nullptr;

public slots:
    // The handlers, each raised only by the event that the layout binds it to, named beside it;
    // the form refuses to load when a binding names no handler or a handler has no binding.
    void StaticText1Click(TObject* Sender); // StaticText1.OnClick
    void Memo1Click(TObject* Sender); // Memo1.OnClick, Memo1.OnChooseKey
    void FormActivate(TObject* Sender); // Form1.OnActivate
    void StringGrid1Click(TObject* Sender); // StringGrid1.OnClick, StringGrid1.OnChooseKey
    void SearchBtnClick(TObject* Sender); // SearchBtn.OnClick

protected:
    // The keys for play by ear, which change nothing: F1 says the keys, F2 says where the game
    // stands (the results, the pick and the board's current cell), Shift+F2 reads the board
    // slot by slot.
    // Every control leaves them to the form, so they work wherever the focus is; and as a key
    // press, not a shortcut, they come after the screen reader has let them pass.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // A hook, not a handler: RaiseEvent runs it after every handler that it ran, whichever
    // control raised it and whether or not the handler failed, so that what a screen reader
    // hears after a step of play is told in one place, from the state the step left. It says
    // what the handler left in StepSaid, then the results when the board changed.
    void HandlerRan(TObject* Sender) override;

private:
    struct TRowCounts {
        int valid = 0;
        int invalid = 0;
        int partial = 0;
    };
    TRowCounts CountRows() const;
    // Counts valid, invalid and partial rows into Memo2; true when all six rows are valid.
    bool ScoreGrid();
    // Places one pair of AvailableBlocks that completes a row; true when it placed one or
    // the board is solved.
    bool PlaceOneWord(components::TStringList& AvailableBlocks);

    std::string RowText(int row) const;
    // What F2 and Shift+F2 say; F1 says KeysHelp.
    std::string GameStanding() const;
    std::string BoardReading() const;

    // What the handler running says of its step (the pick it made, the blocks the finder took
    // back and the word it placed), for HandlerRan to say with the results.
    std::string StepSaid;
    // The board as a screen reader last heard of it, and the keys that Memo1's accessible
    // description names at first, as the layout words them.
    std::vector<std::string> HeardBoard;
    QString KeysHelp;

    int FirstBlockLine = 0;
    std::string SelectedBlock = "   ";
    // The row strings of the finder run in progress, owned by that run; null outside a run.
    components::TStringList* RowStrings = nullptr;
    std::unique_ptr<components::TStringList> WordList;
};

extern TForm1* Form1;

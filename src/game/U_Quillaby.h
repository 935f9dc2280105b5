// The main window of Quillaby: the built-in puzzle, the board, the block list, scoring and
// the word finder, all in the handlers of the form TForm1.
#pragma once

#include "components/events.h"
#include "components/stringlist.h"
#include "ui_U_Quillaby.h"

#include <memory>
#include <string>

class TForm1 : public components::TForm, public Ui::TForm1 {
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

public slots:
    // The handlers that the layout binds to the controls' events.
    void StaticText1Click(TObject* Sender);
    void Memo1Click(TObject* Sender);
    void FormActivate(TObject* Sender);
    void StringGrid1Click(TObject* Sender);
    void SearchBtnClick(TObject* Sender);

private:
    // Counts valid, invalid and partial rows into Memo2; true when all six rows are valid.
    bool ScoreGrid();
    // Places one pair of AvailableBlocks that completes a row; true when it placed one or
    // the board is solved.
    bool PlaceOneWord(components::TStringList& AvailableBlocks);

    std::string RowText(int row) const;

    int FirstBlockLine = 0;
    std::string SelectedBlock = "   ";
    // The row strings of the finder run in progress, owned by that run; null outside a run.
    components::TStringList* RowStrings = nullptr;
    std::unique_ptr<components::TStringList> WordList;
};

extern TForm1* Form1;

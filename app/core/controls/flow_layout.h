// A layout that places its items in rows from left to right and starts a new row when the next item
// does not fit the width.
#pragma once

#include <QLayout>

#include <vector>

namespace qv {

class FlowLayout final : public QLayout {
public:
    // `spacing` lies between the items of a row, `runSpacing` between rows (the same when negative).
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8, int runSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only measures when `place` is false); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> m_items;
    int m_spacing;
    int m_runSpacing;
};

}  // namespace qv

#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The popup's own title bar: its icon, its title and a close box. The popup
// stands outside the window manager's care (so that no compositor moves it,
// hides it or hands it the keyboard), and so has no decorations but these.
class PopupCaption : public QWidget {
    Q_OBJECT

public:
    explicit PopupCaption(QWidget* parent = nullptr);

    // The height the caption takes from the font.
    int heightForFont() const;

signals:
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The window's title and icon as they stand when the caption is made.
    void TakeTitleAndIcon();

    QLabel* m_icon;
    QLabel* m_title;
    QToolButton* m_close;
};

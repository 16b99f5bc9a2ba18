// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QToolButton>

// The close button: the close glyph above its caption; Enter or Space while
// it has the focus, its access key, or a click close the window it sits on.
class TBitBtn : public QToolButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // Shows the glyph sharp on a screen of the given density.
    void FollowScreen(qreal screenRatio);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FSharp = false;
};

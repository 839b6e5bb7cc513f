#pragma once

#include "widgets/ButtonColors.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>

namespace widgets {

// The owner-drawn push button of every form: seven looks (ButtonType 1..7), three colour
// schemes, a shaped window for the looks with cut corners, and an access key taken from the
// "&" in its caption. clicked() and Click() are raised together for every click.
class chameleonButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int ButtonType READ buttonType WRITE setButtonType)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(int ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(qulonglong hwnd READ hwnd)
    Q_PROPERTY(bool DisplayAsDefault READ displayAsDefault WRITE setDisplayAsDefault)

public:
    static constexpr int kUp = 0;
    static constexpr int kDown = 2;

    explicit chameleonButton(QWidget* parent = nullptr);
    explicit chameleonButton(const QString& caption, QWidget* parent = nullptr);

    int buttonType() const { return buttonType_; }
    void setButtonType(int type);
    int colorScheme() const { return colorScheme_; }
    void setColorScheme(int scheme);
    bool showFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool show);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& colour);
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& colour);
    // Whether the form shows this button as its default button (a heavier border in looks 2
    // and 3).
    bool displayAsDefault() const { return displayAsDefault_; }
    void setDisplayAsDefault(bool isDefault);

    // The caption; "&" marks the access letter. Hides QAbstractButton::setText so the access
    // key follows the button's own rule.
    void setText(const QString& caption);
    QChar accessKey() const { return accessKey_; }
    qulonglong hwnd() const;

    // 0 up, 2 down: what the button shows now.
    int visualState() const { return state_; }
    const ButtonColors& colors() const { return colors_; }

    // The form's saved settings of this button, under the keys "btype", "tx", "enab", "font",
    // "coltype", "focusr", "bcol", "fcol". Reading fills missing keys with a new button's
    // defaults.
    void WriteProperties(QVariantMap& bag) const;
    void ReadProperties(const QVariantMap& bag);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void KeyPress(int KeyAscii);
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    // After every property setter, with the property's saved-settings key.
    void PropertyChanged(const QString& key);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Redraw(int state, bool forced);
    void Resize();
    void RecomputeColors();
    void ApplyAccessKey();
    // True when the caption had changed behind the button's back and the key was redone.
    bool SyncAccessKey();
    void Press(int button, int shift, float x, float y);
    void Release(int button, int shift, float x, float y);
    void ClickStep();
    bool Inside(const QPointF& p) const;

    int buttonType_ = 2;
    int colorScheme_ = 1;
    bool showFocusRect_ = true;
    bool displayAsDefault_ = false;
    QColor backColor_;
    QColor foreColor_;
    ButtonColors colors_;

    int state_ = kUp;
    QString lastCaption_;
    int lastButton_ = 1;
    int lastKey_ = 0;
    bool hasFocus_ = false;
    bool releaseEndsDoubleClick_ = false;
    QChar accessKey_;
    QString accessKeyCaption_;
};

} // namespace widgets

#pragma once
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// What a dialog (wide windows) or bottom sheet (narrow) asks. The answer is true for the
// confirming action, false for the cancelling one, and nothing when the student dismisses it
// (Escape, a click outside).
struct DialogRequest
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString confirmText MEMBER confirmText)
    Q_PROPERTY(QString cancelText MEMBER cancelText)
    Q_PROPERTY(bool destructive MEMBER destructive)
    Q_PROPERTY(bool enterConfirms MEMBER enterConfirms)
    Q_PROPERTY(QUrl contentView MEMBER contentView)
    Q_PROPERTY(QObject *contentModel READ model)

public:
    QString title;
    QString text;
    QString confirmText;
    // Empty for a notice with one button.
    QString cancelText;
    // The confirming action is drawn in the error red (logout, leaving an attempt).
    bool destructive = false;
    // What Enter answers: the confirming action unless that is the destructive one.
    bool enterConfirms = true;
    // Optional body between the text and the actions (e.g. a picker), given contentModel.
    QUrl contentView;
    QPointer<QObject> contentModel;

    QObject *model() const { return contentModel.data(); }
};
Q_DECLARE_METATYPE(DialogRequest)

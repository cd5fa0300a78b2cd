#pragma once

// The language of the texts the program words for the person: Japanese, unless a front
// end chooses English at its start (the command line does when the locale is not
// Japanese). One setting for the process, set only while no run is going: the threads of a
// run, whose writer words errors too, only read it.
enum class MessageLanguage { Japanese, English };

void SetMessageLanguage(MessageLanguage language);
MessageLanguage CurrentMessageLanguage();

// The text in the current language; both spellings stand together where a text is worded.
const char* Say(const char* japanese, const char* english);

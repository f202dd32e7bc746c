#pragma once

// The plug-in's boundary, as a host sees it. The host's database handle is a pointer to its open
// QSqlDatabase; the arguments marked unused are passed by hosts and never read.
extern "C" {
using KorvaDBSync = void (*)(void* unused1, void* databaseHandle, void* unused2);
using KorvaExFExtratoBancario = void (*)(void* unused, bool modal);
using KorvaLibExit = void (*)();
}

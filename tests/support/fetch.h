#pragma once
#include <QTest>

// The value of a data column as an expression, where QFETCH would need a declaration.
#define FETCH(Type, name) (*static_cast<Type*>(QTest::qData(#name, ::qMetaTypeId<Type>())))

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ExpressionListItem</name>
    <message><source>Syntax Error</source><translation>This expression cannot be read</translation></message>
</context>
</TS>

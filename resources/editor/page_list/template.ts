<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TemplatePageListWidget</name>
    <message><source>Empty page</source><translation>Blank Page</translation></message>
</context>
</TS>

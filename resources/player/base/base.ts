<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <source>Known</source>
        <comment>DialogWithButtons</comment>
        <translation>Got it</translation>
    </message>
    <message>
        <source>Continue edit</source>
        <comment>DialogWithButtons</comment>
        <translation>Keep editing</translation>
    </message>
</context>
</TS>

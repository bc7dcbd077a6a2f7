<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ztcp::SummaryControlElement</name>
    <message><source>本次习题正确率</source><translation>Accuracy</translation></message>
    <message><source>本课得学分</source><translation>Credits</translation></message>
    <message><source>重新学习</source><translation>Review</translation></message>
    <message><source>不能偷懒哦&lt;(－︿－)&gt;  认真学，才最快~  继续加油吧!</source><translation>Not finished yet. Take your time: careful study is the quickest way. Keep going!</translation></message>
</context>
</TS>

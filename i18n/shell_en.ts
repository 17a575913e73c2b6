<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="%1成交">
        <source>%1成交</source>
        <translation>%1 filled</translation>
    </message>
    <message id="公告">
        <source>公告</source>
        <translation>Announcement</translation>
    </message>
    <message id="安全消息提醒">
        <source>安全消息提醒</source>
        <translation>Security notice</translation>
    </message>
    <message id="%1张">
        <source>%1张</source>
        <translation>%1 contracts</translation>
    </message>
    <message id="1张">
        <source>1张</source>
        <translation>1 contract</translation>
    </message>
    <message id="1股">
        <source>1股</source>
        <translation>1 share</translation>
    </message>
    <message id="%1股">
        <source>%1股</source>
        <translation>%1 shares</translation>
    </message>
    <message id="成交价格">
        <source>成交价格</source>
        <translation>Price</translation>
    </message>
    <message id="成交提醒">
        <source>成交提醒</source>
        <translation>Order filled</translation>
    </message>
    <message id="查看公告">
        <source>查看公告</source>
        <translation>View announcement</translation>
    </message>
    <message id="退出登录状态通知">
        <source>退出登录状态通知</source>
        <translation>Signed out</translation>
    </message>
    <message id="重新登录">
        <source>重新登录</source>
        <translation>Sign in again</translation>
    </message>
    <message id="您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机登录别的PC终端账号会被踢出。">
        <source>您已在别的PC终端登录了该账号，是否要在本机登录，若确认在本机登录别的PC终端账号会被踢出。</source>
        <translation>This account has signed in on another computer. Sign in on this computer instead? The other computer will then be signed out.</translation>
    </message>
    <message id="您当前使用的是港股基本市场报价（BMP行情），是否切换至港股实时行情？">
        <source>您当前使用的是港股基本市场报价（BMP行情），是否切换至港股实时行情？</source>
        <translation>You are using Hong Kong basic market prices (BMP, delayed). Switch to real-time Hong Kong quotes?</translation>
    </message>
    <message id="您的交易账户在其他设备登录，若非本人操作，请及时修改您的登录密码">
        <source>您的交易账户在其他设备登录，若非本人操作，请及时修改您的登录密码</source>
        <translation>Your trading account has signed in on another device. If this was not you, change your login password now.</translation>
    </message>
    <message id="您的港股实时权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。">
        <source>您的港股实时权限已在其它端登录，当前客户端将切换至港股基本市场报价服务（BMP行情）。</source>
        <translation>Your real-time Hong Kong quotes are now in use on another device; this terminal switches to Hong Kong basic market prices (BMP).</translation>
    </message>
    <message id="港股实时行情">
        <source>港股实时行情</source>
        <translation>Real-time Hong Kong quotes</translation>
    </message>
</context>
</TS>
